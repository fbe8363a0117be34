#pragma once

#include "core/utils/errors.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>

#include <exception>
#include <memory>
#include <optional>

// Tells the waiters of a Completer that its outcome is there.
class CompletionSignal : public QObject {
    Q_OBJECT

signals:
    void completed();
};

// A one-shot outcome, a value or a failure, that any number of coroutines await. The first
// completion wins and later ones are ignored, so racing sources (an answer, a time-out, a cancel)
// can all try. Waiters resume from the event loop, never inside `complete` or `fail`. A completer
// destroyed before it completes fails its waiters with a StateError instead of leaving them
// suspended for ever.
template <typename T>
class Completer {
public:
    Completer() : state_(std::make_shared<State>()) {}
    Completer(const Completer&) = delete;
    Completer& operator=(const Completer&) = delete;

    ~Completer()
    {
        fail(std::make_exception_ptr(StateError(QStringLiteral("The awaited operation was abandoned."))));
    }

    bool isCompleted() const { return state_->done; }

    // False when the outcome was already decided.
    bool complete(T value)
    {
        if (state_->done) {
            return false;
        }
        state_->value.emplace(std::move(value));
        return finish();
    }

    bool fail(std::exception_ptr error)
    {
        if (state_->done) {
            return false;
        }
        state_->error = std::move(error);
        return finish();
    }

    template <typename Error>
    bool fail(Error error)
    {
        return fail(std::make_exception_ptr(std::move(error)));
    }

    // The value, or the failure rethrown. Safe to await after the completer itself is gone.
    [[nodiscard]] QCoro::Task<T> wait() const { return waitOn(state_); }

private:
    struct State {
        CompletionSignal signal;
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
    };

    bool finish()
    {
        state_->done = true;
        emit state_->signal.completed();
        return true;
    }

    static QCoro::Task<T> waitOn(std::shared_ptr<State> state)
    {
        if (!state->done) {
            co_await qCoro(&state->signal, &CompletionSignal::completed);
        }
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        co_return *state->value;
    }

    std::shared_ptr<State> state_;
};
