#pragma once

#include "core/utils/instant.h"
#include "core/utils/storage_names.h"
#include "features/content/model/content_draft.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// Where a conversion stands. Stored by name; an unknown stored name reads as active.
enum class ConversionSessionStatus { active, completed, cancelled };

// Who produced a draft revision. Stored by name; an unknown stored name reads as ai.
enum class DraftRevisionSource { ai, user };

template <>
struct StorageNames<ConversionSessionStatus> {
    static constexpr std::array names{
        std::pair{ConversionSessionStatus::active, "active"},
        std::pair{ConversionSessionStatus::completed, "completed"},
        std::pair{ConversionSessionStatus::cancelled, "cancelled"},
    };
    static constexpr ConversionSessionStatus fallback = ConversionSessionStatus::active;
};

template <>
struct StorageNames<DraftRevisionSource> {
    static constexpr std::array names{
        std::pair{DraftRevisionSource::ai, "ai"},
        std::pair{DraftRevisionSource::user, "user"},
    };
    static constexpr DraftRevisionSource fallback = DraftRevisionSource::ai;
};

// One numbered version of a conversion's draft (numbers 1, 2, 3 ... without gaps). `instruction`
// says what produced it: the user's feedback, a manual edit or a restore; none for the first.
struct DraftRevision {
    QString id;
    QString sessionId;
    int revisionNumber = 1;
    ContentDraft draft;
    std::optional<QString> instruction;
    DraftRevisionSource source = DraftRevisionSource::ai;
    Instant createdAt;

    friend bool operator==(const DraftRevision&, const DraftRevision&) = default;
};

// The AI-assisted conversion of one inbox item into a content item: its revisions by number and
// the one it currently offers. `convertedContentId` is set when a draft was confirmed.
struct ConversionSession {
    QString id;
    QString userId;
    QString inboxItemId;
    ConversionSessionStatus status = ConversionSessionStatus::active;
    QString currentRevisionId;
    std::optional<QString> convertedContentId;
    QList<DraftRevision> revisions;
    Instant createdAt;
    Instant updatedAt;

    // The revision the session offers: the one `currentRevisionId` names, else the last one. A
    // session always has one.
    const DraftRevision& currentRevision() const
    {
        for (const DraftRevision& revision : revisions) {
            if (revision.id == currentRevisionId) {
                return revision;
            }
        }
        return revisions.constLast();
    }

    friend bool operator==(const ConversionSession&, const ConversionSession&) = default;
};
