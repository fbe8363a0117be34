#pragma once

#include <QCoro/QCoroTask>

// Starts a coroutine without waiting for it. Whatever it throws is caught and logged here as a
// warning (nobody else will see it), so no failure of a background step escapes into the event
// loop.
void startDetached(QCoro::Task<> task);
