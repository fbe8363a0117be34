#pragma once

#include <QObject>
#include <QPointer>

// Tells a coroutine, after each resume point, whether the object that started it still exists:
//
//     const LifeGuard alive(this);
//     co_await ...;
//     if (!alive) co_return;
//
// It owns nothing and never keeps its object alive; it only watches it go.
class LifeGuard {
public:
    explicit LifeGuard(const QObject* owner) : owner_(owner) {}

    explicit operator bool() const { return !owner_.isNull(); }

private:
    QPointer<const QObject> owner_;
};
