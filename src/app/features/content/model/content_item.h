#pragma once

#include "core/utils/instant.h"
#include "features/content/model/content_enums.h"
#include "features/content/model/platform_publication.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A content asset moving through the production stages, optionally part of a project. A value:
// a changed item is a new value. `platform` is the primary platform, the first platform in the
// canonical order that has a publication; `publishedAt` is the earliest actual publish time of the
// publications; both are derived by the repository, never edited. `publications` holds the item's
// visible publications only where the repository attached them (empty in a value read straight
// from the table). The planned recording and publish days are calendar days, the same in every
// time zone; `publishedAt` is an instant. `description` travels as "summary" in drafts and cloud
// bodies.
struct ContentItem {
    QString id;
    QString userId;
    std::optional<QString> projectId;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> description;
    ContentType contentType = ContentType::shortVideo;
    ContentStage stage = ContentStage::idea;
    ContentPlatform platform = ContentPlatform::douyin;
    std::optional<QString> hook;
    std::optional<QString> script;
    std::optional<QString> visualPlan;
    std::optional<QString> coverTitle;
    std::optional<QString> coverSubtitle;
    QStringList topics;
    std::optional<QDate> plannedRecordDate;
    std::optional<QDate> plannedPublishAt;
    std::optional<Instant> publishedAt;
    std::optional<QString> notes;
    QList<PlatformPublication> publications;
    Instant createdAt;
    Instant updatedAt;

    // The distinct platforms of the publications in the canonical order; the primary platform
    // alone when there are none. Pages show platforms only through it.
    QList<ContentPlatform> displayPlatforms() const;
};
