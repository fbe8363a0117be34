#pragma once

#include "core/utils/instant.h"
#include "features/content/model/content_enums.h"

#include <QString>

#include <optional>

// What the detail page's publication editor asks for one selected platform; the content
// repository normalises it (trimmed texts, an empty one as none) before it becomes a publication.
struct PlatformPublicationInput {
    ContentPlatform platform = ContentPlatform::douyin;
    PublicationStatus status = PublicationStatus::planned;
    std::optional<Instant> plannedPublishTime{};
    std::optional<Instant> actualPublishTime{};
    std::optional<QString> originalUrl{};
    std::optional<QString> platformPostId{};
};
