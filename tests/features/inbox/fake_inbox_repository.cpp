/*
 * Every write goes through `written`, which logs the entry, waits for the scripted answer and then
 * announces the change.
 */
#include "fake_inbox_repository.h"

#include "features/inbox/model/inbox_data_kind.h"

#include <stdexcept>

// The `co_return` after the throw is never reached, but it makes this a coroutine, so the
// exception comes out when the task is awaited.
QCoro::Task<std::optional<InboxItem>> FakeInboxRepository::getById(QString)
{
    throw std::logic_error("The inbox view model looks items up in its list");
    co_return std::nullopt;
}

QCoro::Task<InboxItem> FakeInboxRepository::create(InboxItemInput input)
{
    return written(QStringLiteral("create:") + input.title, saved);
}

QCoro::Task<InboxItem> FakeInboxRepository::update(InboxItem item)
{
    return written(QStringLiteral("update:%1:%2").arg(item.id, toStorage(item.status)), saved);
}

QCoro::Task<> FakeInboxRepository::remove(QString id)
{
    co_await written(QStringLiteral("remove:") + id, removed);
}

// The entry is logged before the answer, so a failed write shows in the log but announces nothing.
// `answers` is held by reference and must outlive the task. The pointer check skips the
// announcement once the `DataChanges` object is destroyed.
template <typename T>
QCoro::Task<T> FakeInboxRepository::written(QString entry, ScriptedAnswers<T>& answers)
{
    log << entry;
    T answer = co_await answers.answer();
    if (changes_) {
        changes_->announce({inboxItemDataKind});
    }
    co_return answer;
}

InboxItem inboxItemOf(const QString& id, InboxType type, InboxStatus status, const QString& title,
                      const QStringList& tags)
{
    return InboxItem{.id = id,
                     .userId = QStringLiteral("user"),
                     .type = type,
                     .title = title,
                     .summary = QStringLiteral("Stalls before dawn"),
                     .tags = tags,
                     .status = status};
}
