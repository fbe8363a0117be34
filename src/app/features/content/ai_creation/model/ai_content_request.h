#pragma once

#include "features/content/model/content_draft.h"
#include "features/content/model/content_enums.h"
#include "features/content/model/content_source.h"

#include <QList>
#include <QString>

#include <optional>

// One request to the model for a content draft: what to write, for which platforms, and what the
// draft's origin records. The AI creation page asks with the user's brief; a conversion asks with
// its own instruction and the inbox item's text as source material.
struct AiContentCreationRequest {
    QString topic;
    // The spoken length to aim for.
    int durationSeconds = 0;
    // Each platform once, in the order they were chosen.
    QList<ContentPlatform> targetPlatforms;
    std::optional<QString> projectId;
    // The provider configuration to use; none means the user's default one.
    std::optional<QString> providerId;
    std::optional<QString> extraRequirement;
    // The user's feedback on `previousDraft`; either without the other asks for a fresh draft.
    std::optional<QString> revisionFeedback;
    std::optional<ContentDraft> previousDraft;
    // Raw material to write from.
    std::optional<QString> sourceMaterial;
    ContentSourceType sourceType = ContentSourceType::ostrelAi;
    std::optional<QString> sourceRequestId;
    std::optional<QString> rawSourceText;
};
