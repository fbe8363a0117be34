#pragma once

#include "core/utils/instant.h"
#include "core/utils/storage_names.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

// What kind of input a content item was made from. Stored in snake_case; an unknown stored text
// reads as manual.
enum class ContentSourceType { manual, paste, agent, ostrelAi, inbox, sourceTransform };

template <>
struct StorageNames<ContentSourceType> {
    static constexpr std::array names{
        std::pair{ContentSourceType::manual, "manual"},
        std::pair{ContentSourceType::paste, "paste"},
        std::pair{ContentSourceType::agent, "agent"},
        std::pair{ContentSourceType::ostrelAi, "ostrel_ai"},
        std::pair{ContentSourceType::inbox, "inbox"},
        std::pair{ContentSourceType::sourceTransform, "source_transform"},
    };
    static constexpr ContentSourceType fallback = ContentSourceType::manual;
};

// The origin record of one content item, written once when the item is made and never changed.
// `draftFingerprint` identifies the draft the item was made from ("manual:<content id>" for an
// item made by hand).
struct ContentSource {
    QString id;
    QString userId;
    QString contentId;
    ContentSourceType sourceType = ContentSourceType::manual;
    std::optional<QString> sourceName;
    std::optional<QString> sourceAgent;
    std::optional<QString> originalUrl;
    std::optional<QString> rawSourceText;
    std::optional<QString> sourceRequestId;
    QString draftFingerprint;
    Instant createdAt;

    friend bool operator==(const ContentSource&, const ContentSource&) = default;
};

// Where a draft came from; it becomes the ContentSource of the item made from the draft.
struct ContentDraftOrigin {
    ContentSourceType sourceType = ContentSourceType::manual;
    std::optional<QString> sourceName;
    std::optional<QString> sourceAgent;
    std::optional<QString> originalUrl;
    // The untouched input the draft was made from.
    std::optional<QString> rawSourceText;
    // The idempotency key of the creation.
    std::optional<QString> sourceRequestId;
    Instant createdAt;

    friend bool operator==(const ContentDraftOrigin&, const ContentDraftOrigin&) = default;
};
