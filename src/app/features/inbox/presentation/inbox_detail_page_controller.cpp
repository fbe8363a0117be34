/*
 * Serves the page from the shared view model without keeping the item: getters and actions look it
 * up by id when called, so they follow the current list. Edit, archive and delete run as
 * coroutines through runAction and check a LifeGuard before they use members again after a wait,
 * since the page may be gone by then. The one thing stored about the item is its remote copy,
 * which is dropped and asked for anew when the list changes.
 */
#include "features/inbox/presentation/inbox_detail_page_controller.h"

#include "core/router/app_routes.h"
#include "core/utils/detached_task.h"
#include "core/utils/life_guard.h"
#include "features/inbox/presentation/inbox_detail_sections.h"
#include "features/inbox/presentation/inbox_editor_result.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "features/sync/model/sync_record.h"

#include <utility>

InboxDetailPageController::InboxDetailPageController(InboxViewModel& inbox, QString inboxId, Navigation navigation,
                                                     SyncPass syncPass, QObject* parent)
    : PageController(std::move(syncPass), parent), inbox_(inbox), inboxId_(std::move(inboxId)),
      navigation_(std::move(navigation))
{
    // This signal only makes the bindings read again; itemsChanged below also renews the remote
    // copy.
    connect(&inbox_, &InboxViewModel::changed, this, &PageController::changed);
    connect(&inbox_, &InboxViewModel::itemsChanged, this, &InboxDetailPageController::showItem);
    // Covers an item that is already loaded, for which no signal need follow.
    showItem();
}

std::optional<InboxItem> InboxDetailPageController::item() const
{
    return inbox_.byId(inboxId_);
}

QString InboxDetailPageController::title() const
{
    const auto shown = item();
    return shown ? shown->title : QString();
}

QStringList InboxDetailPageController::chips() const
{
    const auto shown = item();
    return shown ? inbox_detail::chipsOf(*shown) : QStringList();
}

QString InboxDetailPageController::summary() const
{
    const auto shown = item();
    return shown ? shown->summary : QString();
}

QVariantList InboxDetailPageController::sections() const
{
    const auto shown = item();
    return shown ? inbox_detail::sectionsOf(*shown) : QVariantList();
}

bool InboxDetailPageController::inConflict() const
{
    // The item must still be found: a sync status alone does not count as a conflict.
    return item() && inbox_.syncStatusFor(inboxId_) == SyncStatus::conflict;
}

QString InboxDetailPageController::mainText() const
{
    const auto shown = item();
    // Text, icon and the route in startCreating all rest on convertedContentId and must change
    // together, or the button would promise one page and open another.
    return shown && shown->convertedContentId ? QStringLiteral("查看 Content") : QStringLiteral("开始创作");
}

QString InboxDetailPageController::mainIcon() const
{
    const auto shown = item();
    return shown && shown->convertedContentId ? QStringLiteral("open_in_new") : QStringLiteral("edit_note");
}

bool InboxDetailPageController::mainEnabled() const
{
    const auto shown = item();
    return shown && shown->status != InboxStatus::archived;
}

PageController::State InboxDetailPageController::currentState() const
{
    return item() ? State::Content : State::Empty;
}

QCoro::Task<> InboxDetailPageController::reloadLocal()
{
    return inbox_.refresh();
}

// The old copy goes before the signal, so that bindings never pair the new item with the previous
// snapshot. The request is detached because a signal handler cannot wait for it.
void InboxDetailPageController::showItem()
{
    remoteCopy_.reset();
    emit changed();
    if (inConflict()) {
        startDetached(askRemoteCopy());
    }
}

QCoro::Task<> InboxDetailPageController::askRemoteCopy()
{
    const LifeGuard alive(this);
    const std::optional<QString> snapshot = co_await inbox_.conflictSnapshot(inboxId_);
    // The conflict may have ended or the item vanished during the wait; the answer is then
    // dropped.
    if (!alive || !inConflict()) {
        co_return;
    }
    remoteCopy_ = InboxConflictCopy::of(snapshot);
    emit changed();
}

void InboxDetailPageController::back()
{
    navigation_.back();
}

void InboxDetailPageController::edit()
{
    if (const auto shown = item()) {
        runAction<void>(editAction, [this, shown] { return editItem(*shown); }, failureNotice);
    }
}

// Takes the item by value, so the coroutine owns it while the dialog is open, independent of the
// lambda that started it.
QCoro::Task<> InboxDetailPageController::editItem(InboxItem item)
{
    const LifeGuard alive(this);
    const std::optional<InboxEditorResult> result = co_await inboxEditor_.edit(item);
    if (!alive || !result) {
        co_return;
    }
    co_await inbox_.update(result->appliedTo(std::move(item)));
}

void InboxDetailPageController::archive()
{
    if (const auto shown = item()) {
        runAction<void>(archiveAction, [this, shown] { return archiveItem(*shown); }, failureNotice);
    }
}

// If archive throws, the coroutine ends before the navigation, which is what keeps the page open
// on failure.
QCoro::Task<> InboxDetailPageController::archiveItem(InboxItem item)
{
    const LifeGuard alive(this);
    co_await inbox_.archive(std::move(item));
    if (alive) {
        navigation_.back();
    }
}

void InboxDetailPageController::remove()
{
    if (item()) {
        runAction<void>(deleteAction, [this] { return removeItem(); }, failureNotice);
    }
}

QCoro::Task<> InboxDetailPageController::removeItem()
{
    const LifeGuard alive(this);
    const bool confirmed =
        co_await confirmation_.ask(Confirmation::deletion(QStringLiteral("删除条目？"), QStringLiteral("删除后无法恢复。")));
    // Cancelling ends here with nothing deleted. The guard comes first because the next step reads
    // members.
    if (!alive || !confirmed) {
        co_return;
    }
    co_await inbox_.remove(inboxId_);
    if (alive) {
        navigation_.back();
    }
}

void InboxDetailPageController::startCreating()
{
    const auto shown = item();
    // Tests the enabled state again, since QML can invoke this whatever the button shows. An
    // archived item goes nowhere, even when it has a content id.
    if (!shown || !mainEnabled()) {
        return;
    }
    if (shown->convertedContentId) {
        navigation_.go(AppRoutes::contentDetail(*shown->convertedContentId));
    } else {
        navigation_.push(AppRoutes::inboxConversion(inboxId_));
    }
}
