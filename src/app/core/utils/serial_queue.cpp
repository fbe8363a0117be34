/*
 * Chains steps through completers: each run leaves its own as the tail and waits for the one it
 * replaced. The swap happens before anything is awaited, so the order of calls fixes the order of
 * steps.
 */
#include "core/utils/serial_queue.h"

namespace {

QCoro::Task<> runAfter(std::shared_ptr<Completer<bool>> previous, std::shared_ptr<Completer<bool>> finished,
                       std::function<QCoro::Task<>()> step)
{
    if (previous) {
        try {
            co_await previous->wait();
        } catch (...) {
            // The step before was abandoned; the chain goes on all the same.
        }
    }
    std::exception_ptr failure;
    try {
        co_await step();
    } catch (...) {
        failure = std::current_exception();
    }
    // Completed before the rethrow, or a failed step would leave the next one waiting.
    finished->complete(true);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

QCoro::Task<> SerialQueue::run(std::function<QCoro::Task<>()> step)
{
    auto finished = std::make_shared<Completer<bool>>();
    auto previous = std::exchange(tail_, finished);
    return runAfter(std::move(previous), std::move(finished), std::move(step));
}
