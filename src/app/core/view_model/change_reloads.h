#pragma once

#include "core/view_model/data_kind.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>

#include <functional>
#include <memory>

class DataChanges;
class QObject;

// How a view model follows the kinds of data it shows: every announcement of DataChanges that names
// one of them asks for a reload. These reloads are coalesced: one runs at a time, a request while
// one runs queues one more (it may have read before the change), and a request while one is queued
// adds nothing, so a burst of announcements costs at most two loads. `settled` waits until no
// reload runs or waits, so a mutation can await the reload its own announcement asked for.
// Once destroyed it calls `load` no more; a load running then ends on its own.
class ChangeReloads {
public:
    // `load` never throws: a load keeps its failure as state.
    using Load = std::function<QCoro::Task<>()>;

    // Follows `changes` until `stopFollowing`, or until this or `context` is destroyed.
    ChangeReloads(DataChanges& changes, DataKinds kinds, QObject& context, Load load);
    ~ChangeReloads();
    ChangeReloads(const ChangeReloads&) = delete;
    ChangeReloads& operator=(const ChangeReloads&) = delete;

    void request();
    void stopFollowing();
    // At once when no reload runs.
    [[nodiscard]] QCoro::Task<> settled() const;

private:
    struct State;

    static QCoro::Task<> run(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
    QMetaObject::Connection connection_;
};
