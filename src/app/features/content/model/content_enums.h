#pragma once

#include "core/utils/storage_names.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <utility>

// The enumerations of content items and their publications, stored in snake_case; an unknown
// stored string (letter case counts) reads as the first value of each. The declaration order is
// the order of every picker, filter and menu that lists them.

namespace ContentTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentType)

enum class ContentType { shortVideo, longVideo, imageText };
Q_ENUM_NS(ContentType)

} // namespace ContentTypes

namespace ContentStages {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentStage)

// In pipeline order.
enum class ContentStage { idea, awaitingRecording, recorded, editing, awaitingPublish, published, abandoned };
Q_ENUM_NS(ContentStage)

} // namespace ContentStages

namespace ContentPlatforms {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentPlatform)

// In the canonical order of every platform list.
enum class ContentPlatform { douyin, xiaohongshu, wechatChannels, bilibili };
Q_ENUM_NS(ContentPlatform)

} // namespace ContentPlatforms

using ContentTypes::ContentType;
using ContentStages::ContentStage;
using ContentPlatforms::ContentPlatform;

enum class PublicationStatus { planned, published, cancelled };

template <>
struct StorageNames<ContentType> {
    static constexpr std::array names{
        std::pair{ContentType::shortVideo, "short_video"},
        std::pair{ContentType::longVideo, "long_video"},
        std::pair{ContentType::imageText, "image_text"},
    };
    static constexpr ContentType fallback = ContentType::shortVideo;
};

template <>
struct StorageNames<ContentStage> {
    static constexpr std::array names{
        std::pair{ContentStage::idea, "idea"},
        std::pair{ContentStage::awaitingRecording, "awaiting_recording"},
        std::pair{ContentStage::recorded, "recorded"},
        std::pair{ContentStage::editing, "editing"},
        std::pair{ContentStage::awaitingPublish, "awaiting_publish"},
        std::pair{ContentStage::published, "published"},
        std::pair{ContentStage::abandoned, "abandoned"},
    };
    static constexpr ContentStage fallback = ContentStage::idea;
};

template <>
struct StorageNames<ContentPlatform> {
    static constexpr std::array names{
        std::pair{ContentPlatform::douyin, "douyin"},
        std::pair{ContentPlatform::xiaohongshu, "xiaohongshu"},
        std::pair{ContentPlatform::wechatChannels, "wechat_channels"},
        std::pair{ContentPlatform::bilibili, "bilibili"},
    };
    static constexpr ContentPlatform fallback = ContentPlatform::douyin;
};

template <>
struct StorageNames<PublicationStatus> {
    static constexpr std::array names{
        std::pair{PublicationStatus::planned, "planned"},
        std::pair{PublicationStatus::published, "published"},
        std::pair{PublicationStatus::cancelled, "cancelled"},
    };
    static constexpr PublicationStatus fallback = PublicationStatus::planned;
};

// The labels the pages show: "短视频", "待录制", "小红书", "计划中" and so on.
QString labelOf(ContentType type);
QString labelOf(ContentStage stage);
QString labelOf(ContentPlatform platform);
QString labelOf(PublicationStatus status);

// Every platform, in the canonical order: the primary platform of an item is the first of them
// that has a publication, and every list of platforms is shown in it.
inline constexpr std::array allContentPlatforms{ContentPlatform::douyin, ContentPlatform::xiaohongshu,
                                                ContentPlatform::wechatChannels, ContentPlatform::bilibili};

// Every stage, in pipeline order.
inline constexpr std::array allContentStages{ContentStage::idea,           ContentStage::awaitingRecording,
                                             ContentStage::recorded,       ContentStage::editing,
                                             ContentStage::awaitingPublish, ContentStage::published,
                                             ContentStage::abandoned};

// The distinct platforms among `platforms`, in the canonical order.
QList<ContentPlatform> inCanonicalOrder(const QList<ContentPlatform>& platforms);
