#pragma once

#include "features/content/model/content_source.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The origin records of the signed-in user's content items, read only: a source is written with
// its item and never changed. Fails with StateError(UserSession::noCurrentUserMessage) when nobody
// is signed in.
class ContentSourceRepository {
public:
    virtual ~ContentSourceRepository() = default;

    // None when the item has no source or is not the user's.
    [[nodiscard]] virtual QCoro::Task<std::optional<ContentSource>> getForContent(QString contentId) = 0;
};
