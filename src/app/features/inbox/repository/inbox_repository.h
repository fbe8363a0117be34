#pragma once

#include "features/inbox/model/inbox_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What `InboxRepository::create` takes: the required type, title, summary and tags, and the
// optional texts (none, or blank, stores none).
struct InboxItemInput {
    InboxType type = InboxType::idea;
    QString title;
    QString summary;
    std::optional<QString> discussionProcess;
    std::optional<QString> conclusion;
    std::optional<QString> openQuestions;
    std::optional<QString> nextSteps;
    std::optional<QString> sourceLabel;
    std::optional<QString> sourceUrl;
    QStringList tags;
};

// The signed-in user's material library: every read and change of inbox items goes through here.
// Every operation works for the current user of the session and fails with
// StateError(UserSession::noCurrentUserMessage) when nobody is signed in. Items whose cloud delete
// waits for the push are left out of every read. A status change is an `update` of a copy with the
// new status.
class InboxRepository {
public:
    virtual ~InboxRepository() = default;

    // Most recently updated first.
    [[nodiscard]] virtual QCoro::Task<QList<InboxItem>> getAll() = 0;
    // None when the item is not the user's or its delete waits for the push.
    [[nodiscard]] virtual QCoro::Task<std::optional<InboxItem>> getById(QString id) = 0;
    [[nodiscard]] virtual QCoro::Task<InboxItem> create(InboxItemInput input) = 0;
    // Stores the changed item and gives the stored version.
    [[nodiscard]] virtual QCoro::Task<InboxItem> update(InboxItem item) = 0;
    // A cloud item stays as a hidden tombstone until the sync engine has deleted it remotely; a
    // local-only item is deleted at once.
    [[nodiscard]] virtual QCoro::Task<> remove(QString id) = 0;
};
