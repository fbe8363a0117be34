#pragma once

#include "core/utils/instant.h"
#include "features/content/model/content_enums.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// A content item as the list page's editor asks for it; the content repository normalises it.
// `platform` is the primary platform and gets the first publication; `platforms` adds more (a
// repeat counts once). `publishedAt` is the actual publish time every publication takes.
struct ContentCreateInput {
    QString title{};
    ContentType contentType = ContentType::shortVideo;
    ContentStage stage = ContentStage::idea;
    ContentPlatform platform = ContentPlatform::douyin;
    QList<ContentPlatform> platforms{};
    std::optional<QString> projectId{};
    std::optional<QString> description{};
    std::optional<QString> notes{};
    std::optional<QDate> plannedPublishAt{};
    std::optional<Instant> publishedAt{};
};
