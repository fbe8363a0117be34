#include "core/utils/detached_task.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcDetached, "corvadi.detached")

namespace {

QCoro::Task<> awaitCatching(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qCWarning(lcDetached) << "background step failed:" << error.what();
    } catch (...) {
        qCWarning(lcDetached) << "background step failed";
    }
}

} // namespace

void startDetached(QCoro::Task<> task)
{
    // The returned task may be dropped: QCoro keeps the frame alive until the coroutine ends.
    auto running = awaitCatching(std::move(task));
}
