#pragma once

#include "core/utils/instant.h"
#include "core/utils/storage_names.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

// The kind of material an inbox item holds. Stored in snake_case; any other stored text reads as
// idea.
enum class InboxType { idea, discussionSummary, reference };

// How far an inbox item has been processed. Stored by name; an unknown stored name reads as
// unprocessed.
enum class InboxStatus { unprocessed, processing, converted, archived };

template <>
struct StorageNames<InboxType> {
    static constexpr std::array names{
        std::pair{InboxType::idea, "idea"},
        std::pair{InboxType::discussionSummary, "discussion_summary"},
        std::pair{InboxType::reference, "reference"},
    };
    static constexpr InboxType fallback = InboxType::idea;
};

template <>
struct StorageNames<InboxStatus> {
    static constexpr std::array names{
        std::pair{InboxStatus::unprocessed, "unprocessed"},
        std::pair{InboxStatus::processing, "processing"},
        std::pair{InboxStatus::converted, "converted"},
        std::pair{InboxStatus::archived, "archived"},
    };
    static constexpr InboxStatus fallback = InboxStatus::unprocessed;
};

// One entry of raw material that has not become a content item yet. A value. `sourceType` is a
// free text ("manual" for items made in the app); `convertedContentId` names the content item the
// entry became.
struct InboxItem {
    QString id;
    QString userId;
    InboxType type = InboxType::idea;
    QString title;
    QString summary;
    std::optional<QString> discussionProcess;
    std::optional<QString> conclusion;
    std::optional<QString> openQuestions;
    std::optional<QString> nextSteps;
    QString sourceType = QStringLiteral("manual");
    std::optional<QString> sourceLabel;
    std::optional<QString> sourceUrl;
    std::optional<QString> sourceReference;
    QStringList tags;
    InboxStatus status = InboxStatus::unprocessed;
    std::optional<QString> convertedContentId;
    Instant createdAt;
    Instant updatedAt;

    friend bool operator==(const InboxItem&, const InboxItem&) = default;
};
