#pragma once

#include "core/utils/completer.h"
#include "core/utils/errors.h"

#include <QCoro/QCoroTask>
#include <QScopeGuard>
#include <QString>

#include <deque>
#include <memory>

// The answers of one fake repository operation. By default a call answers `value` at once; a test
// can hold the next calls (each waits until the test completes or fails its completer) or make the
// next call fail. Counts the calls, and the answers given (failures included): a held answer counts
// once the caller has resumed from it.
template <typename T>
class ScriptedAnswers {
public:
    using Held = std::shared_ptr<Completer<T>>;

    Held holdNext()
    {
        auto held = std::make_shared<Completer<T>>();
        script_.push_back(held);
        return held;
    }

    void failNext(const QString& message) { holdNext()->fail(StateError(message)); }

    QCoro::Task<T> answer()
    {
        ++calls;
        if (script_.empty()) {
            // A copy: GCC 12 moves from a member named in co_return.
            ++answered;
            T answer = value;
            co_return answer;
        }
        const Held next = script_.front();
        script_.pop_front();
        const auto count = qScopeGuard([this] { ++answered; });
        co_return co_await next->wait();
    }

    T value{};
    int calls = 0;
    int answered = 0;

private:
    std::deque<Held> script_;
};
