#pragma once

#include <QCoro/QCoroTask>
#include <QThread>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Awaits a thread that the awaiter starts itself. It listens for `finished` before the thread
// runs, so a thread that ends at once is never missed; awaiting a running thread's end has that
// race (the thread can finish between the "is it running?" question and the connection). The
// coroutine resumes from the awaiting thread's event loop. Await it once; the thread must not be
// started yet.
class [[nodiscard]] ThreadRun {
public:
    explicit ThreadRun(QThread& thread) : thread_(thread) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    QThread& thread_;
};

// Runs `function()` on a thread created for this one call; the awaiting coroutine resumes on its own
// thread with the function's value, or with its exception rethrown as the same object.
template <typename Function>
[[nodiscard]] QCoro::Task<std::invoke_result_t<Function&>> runOnOwnThread(Function function)
{
    using Result = std::invoke_result_t<Function&>;
    static_assert(!std::is_void_v<Result>, "The function gives a value.");
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    QThread* thread = QThread::create([outcome, function = std::move(function)]() mutable {
        try {
            outcome->value.emplace(function());
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    co_await ThreadRun(*thread);
    // Deferred: the thread may still be leaving its run function.
    thread->deleteLater();
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    co_return std::move(*outcome->value);
}
