#include "core/utils/own_thread.h"

void ThreadRun::await_suspend(std::coroutine_handle<> awaiting)
{
    // The thread object lives on the awaiting thread, so the call is queued to its event loop.
    QObject::connect(
        &thread_, &QThread::finished, &thread_, [awaiting] { awaiting.resume(); }, Qt::SingleShotConnection);
    thread_.start();
}
