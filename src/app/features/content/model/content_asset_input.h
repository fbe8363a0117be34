#pragma once

#include "features/content/model/content_enums.h"
#include "features/content/model/platform_publication_input.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Everything the detail page saves of a content item at once; the content repository normalises
// it. `publications` is the whole wanted set, one input per selected platform: a stored platform
// left out is removed. The primary platform, planned publish day and publish time are not edited
// here.
struct ContentAssetInput {
    QString title{};
    std::optional<QString> subtitle{};
    std::optional<QString> description{};
    ContentType contentType = ContentType::shortVideo;
    ContentStage stage = ContentStage::idea;
    std::optional<QString> projectId{};
    std::optional<QString> hook{};
    std::optional<QString> script{};
    std::optional<QString> visualPlan{};
    std::optional<QString> coverTitle{};
    std::optional<QString> coverSubtitle{};
    QStringList topics{};
    std::optional<QDate> plannedRecordDate{};
    std::optional<QString> notes{};
    QList<PlatformPublicationInput> publications{};
};
