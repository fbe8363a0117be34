#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// Tells a waiting test that its coroutine has ended.
class CoroutineFinished : public QObject {
    Q_OBJECT

signals:
    void finished();
};

// A coroutine started by a test that keeps running while the test goes on (advances a fake clock,
// cancels, answers a request); the test collects its outcome later.
template <typename T>
class Started {
public:
    explicit Started(QCoro::Task<T> task) : state_(std::make_shared<State>())
    {
        [](QCoro::Task<T> running, std::shared_ptr<State> into) -> QCoro::Task<> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(running);
                } else {
                    into->value = co_await std::move(running);
                }
            } catch (...) {
                into->error = std::current_exception();
            }
            into->done = true;
            emit into->finished.finished();
        }(std::move(task), state_);
    }

    bool done() const { return state_->done; }

    // Turns the event loop (through QSignalSpy's wait, which wakes as soon as events arrive) until
    // the coroutine ends, then returns its value or rethrows its exception unchanged. Still running
    // after `timeout`: an exception.
    T result(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        QSignalSpy finished(&state_->finished, &CoroutineFinished::finished);
        // Once the running test has failed, the spy's wait returns at once; the clean-up after the
        // failure still needs its coroutines to end, so it turns the loop without the spy then.
        const auto ended = [this] { return state_->done; };
        if (!ended() && !finished.wait(int(timeout.count())) && !QTest::qWaitFor(ended, int(timeout.count()))) {
            throw std::runtime_error("the coroutine did not finish in time");
        }
        if (state_->error) {
            std::rethrow_exception(state_->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*state_->value);
        }
    }

private:
    struct State {
        bool done = false;
        std::exception_ptr error;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        CoroutineFinished finished;
    };

    std::shared_ptr<State> state_;
};

// Runs a coroutine to completion inside a test: the event loop turns until the task ends, then its
// value is returned or its exception rethrown unchanged. A task still running after `timeout`
// fails the test with an exception.
template <typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    return Started<T>(std::move(task)).result(timeout);
}
