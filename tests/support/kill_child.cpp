/*
 * Runs a coroutine as the whole work of a process and turns its result or exception into the exit
 * code.
 */
#include "support/kill_child.h"

#include "core/utils/detached_task.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <utility>

namespace {

QCoro::Task<> runAndQuit(const char* name, std::function<QCoro::Task<int>()> work)
{
    int code = 2;
    try {
        code = co_await work();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s failed: %s\n", name, failure.what());
    }
    QCoreApplication::exit(code);
}

} // namespace

void reportToParent(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

int runKillChild(QCoreApplication& application, const char* name, std::function<QCoro::Task<int>()> work)
{
    // Started from inside the loop, because an exit called before exec has no effect and work that
    // finishes at once would leave the program running.
    QTimer::singleShot(0, &application, [name, work = std::move(work)] { startDetached(runAndQuit(name, work)); });
    return application.exec();
}
