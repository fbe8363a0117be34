#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

// Waits for several tasks started together and keeps the failure that happened first in time,
// whatever the order in which the caller awaits them. Each watched task is awaited to its end, so
// none is left running unobserved; `rethrowFirst` then rethrows that failure, if any.
//
//   FirstFailure failures;
//   auto a = failures.watch(repository.first());
//   auto b = failures.watch(repository.second());
//   const auto first = co_await std::move(a);
//   const auto second = co_await std::move(b);
//   failures.rethrowFirst();   // both values are set from here on
class FirstFailure {
public:
    // Starts observing `task`; its value, or none when it failed.
    template <typename T>
    [[nodiscard]] QCoro::Task<std::optional<T>> watch(QCoro::Task<T> task)
    {
        return observe(std::move(task), first_);
    }

    void rethrowFirst() const
    {
        if (*first_) {
            std::rethrow_exception(*first_);
        }
    }

private:
    template <typename T>
    static QCoro::Task<std::optional<T>> observe(QCoro::Task<T> task, std::shared_ptr<std::exception_ptr> first)
    {
        try {
            co_return co_await std::move(task);
        } catch (...) {
            if (!*first) {
                *first = std::current_exception();
            }
        }
        co_return std::nullopt;
    }

    std::shared_ptr<std::exception_ptr> first_ = std::make_shared<std::exception_ptr>();
};
