#pragma once

#include "core/utils/instant.h"
#include "features/content/model/content_enums.h"

#include <QString>

#include <optional>

// One platform's publication of a content item; a user has at most one per item and platform.
struct PlatformPublication {
    QString id{};
    QString userId{};
    QString contentId{};
    ContentPlatform platform = ContentPlatform::douyin;
    PublicationStatus publicationStatus = PublicationStatus::planned;
    std::optional<Instant> plannedPublishTime{};
    std::optional<Instant> actualPublishTime{};
    std::optional<QString> originalUrl{};
    std::optional<QString> platformPostId{};
    Instant createdAt{};
    Instant updatedAt{};

    friend bool operator==(const PlatformPublication&, const PlatformPublication&) = default;
};
