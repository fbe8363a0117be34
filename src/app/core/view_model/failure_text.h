#pragma once

#include <QString>

#include <exception>

// The text a page shows for a failure it reports as it is (a generation or a regeneration that
// failed): its own message, without the one leading "Exception: " some producers put there; empty
// for a failure that is no std::exception.
QString failureText(std::exception_ptr failure);
