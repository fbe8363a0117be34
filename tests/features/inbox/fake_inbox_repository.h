#pragma once

#include "../planning/scripted_answers.h"
#include "core/view_model/data_changes.h"
#include "features/inbox/repository/inbox_repository.h"

#include <QPointer>
#include <QStringList>

// An inbox repository that answers as scripted, logs each change ("create:<title>",
// "update:<id>:<status>", "remove:<id>") and, like the real one, announces the inbox items as
// changed after a successful write.
class FakeInboxRepository final : public InboxRepository {
public:
    explicit FakeInboxRepository(DataChanges& changes) : changes_(&changes) {}

    QCoro::Task<QList<InboxItem>> getAll() override { return all.answer(); }
    QCoro::Task<std::optional<InboxItem>> getById(QString id) override;
    QCoro::Task<InboxItem> create(InboxItemInput input) override;
    QCoro::Task<InboxItem> update(InboxItem item) override;
    QCoro::Task<> remove(QString id) override;

    ScriptedAnswers<QList<InboxItem>> all;
    ScriptedAnswers<InboxItem> saved;
    ScriptedAnswers<bool> removed;
    QStringList log;

private:
    template <typename T>
    QCoro::Task<T> written(QString entry, ScriptedAnswers<T>& answers);

    QPointer<DataChanges> changes_;
};

// An item with that id, type, status, title and tags.
InboxItem inboxItemOf(const QString& id, InboxType type = InboxType::idea,
                      InboxStatus status = InboxStatus::unprocessed, const QString& title = QStringLiteral("Market"),
                      const QStringList& tags = {});
