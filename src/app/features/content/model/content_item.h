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
// a changed item is a new value. `platform` is the primary platform; `publications` holds the
// item's publications only where a reader attached them (empty otherwise). The planned recording
// date is a calendar day; the publish times are instants.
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
    std::optional<Instant> plannedPublishAt;
    std::optional<Instant> publishedAt;
    std::optional<QString> notes;
    QList<PlatformPublication> publications;
    Instant createdAt;
    Instant updatedAt;
};
