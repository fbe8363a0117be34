#pragma once

#include "features/content/model/content_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The signed-in user's content items. Every operation works for the current user of the session
// and fails with StateError(UserSession::noCurrentUserMessage) when nobody is signed in. Items and
// publications whose cloud delete waits for the push are left out; every item comes with its
// visible publications, oldest first.
class ContentRepository {
public:
    virtual ~ContentRepository() = default;

    // Most recently updated first.
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> getAll() = 0;
    // The items of the user's project, most recently updated first; a project that is not the
    // user's fails with StateError("Project does not exist for this user.").
    [[nodiscard]] virtual QCoro::Task<QList<ContentItem>> getForProject(QString projectId) = 0;
    // The user's item of this id with its publications; none when there is none or its delete
    // waits for the push.
    [[nodiscard]] virtual QCoro::Task<std::optional<ContentItem>> getById(QString id) = 0;
};
