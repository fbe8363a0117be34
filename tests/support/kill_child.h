#pragma once

#include <QCoro/QCoroTask>

#include <QByteArray>

#include <functional>

class QCoreApplication;

// What the child process of a kill test shares with the others: its reports to the parent, which
// kills it at chosen ones, and its work run on the event loop.

// One line on stdout, flushed at once, so the parent sees it before the child moves on.
void reportToParent(const QByteArray& line);

// Runs `work` once the event loop turns and returns the code it ends with; a failure is printed on
// stderr under `name` and ends the program with 2.
int runKillChild(QCoreApplication& application, const char* name, std::function<QCoro::Task<int>()> work);
