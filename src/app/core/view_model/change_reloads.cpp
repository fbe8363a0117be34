/*
 * Merges reload requests through two flags in a shared state: a request either starts the detached
 * loop or marks one more round for it. The loop holds the state and not the follower, so it can
 * finish after the follower is destroyed.
 */
#include "core/view_model/change_reloads.h"

#include "core/utils/completer.h"
#include "core/utils/detached_task.h"
#include "core/view_model/data_changes.h"

#include <utility>

struct ChangeReloads::State {
    Load load;
    bool running = false;
    bool queued = false;
    // Set when the follower goes: the running reload is its last.
    bool gone = false;
    // Completed when the reloads end; made by the first waiter.
    std::shared_ptr<Completer<bool>> settled;
};

ChangeReloads::ChangeReloads(DataChanges& changes, DataKinds kinds, QObject& context, Load load)
    : state_(std::make_shared<State>())
{
    state_->load = std::move(load);
    connection_ = QObject::connect(&changes, &DataChanges::changed, &context,
                                   [this, kinds = std::move(kinds)](const DataKinds& changed) {
                                       if (changed.intersects(kinds)) {
                                           request();
                                       }
                                   });
}

ChangeReloads::~ChangeReloads()
{
    // The slot captures `this`, and the context object may outlive it.
    stopFollowing();
    state_->gone = true;
}

void ChangeReloads::stopFollowing()
{
    QObject::disconnect(connection_);
}

void ChangeReloads::request()
{
    if (state_->running) {
        state_->queued = true;
        return;
    }
    // Set before the loop starts, because a load that never suspends can end inside this call and
    // the loop then clears the flag.
    state_->running = true;
    startDetached(run(state_));
}

QCoro::Task<> ChangeReloads::run(std::shared_ptr<State> state)
{
    do {
        // Cleared before the load, so that a request made during it counts: three such requests
        // set the flag once and give two loads in all.
        state->queued = false;
        co_await state->load();
    } while (state->queued && !state->gone);
    state->running = false;
    state->queued = false;
    // Taken out of the state first, so a reload started by a resumed waiter gets a fresh
    // completer.
    if (const std::shared_ptr<Completer<bool>> settled = std::exchange(state->settled, nullptr)) {
        settled->complete(true);
    }
}

QCoro::Task<> ChangeReloads::settled() const
{
    if (!state_->running) {
        co_return;
    }
    if (!state_->settled) {
        state_->settled = std::make_shared<Completer<bool>>();
    }
    // This copy keeps the completer alive once the loop has dropped the state's own.
    const std::shared_ptr<Completer<bool>> settled = state_->settled;
    co_await settled->wait();
}
