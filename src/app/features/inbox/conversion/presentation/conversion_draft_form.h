#pragma once

#include "features/content/model/content_draft.h"
#include "features/content/model/content_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The draft editor's fields as the user left them.
struct ConversionDraftForm {
    QString title;
    QString subtitle;
    QString summary;
    QString hook;
    QString script;
    QString visualPlan;
    QString coverTitle;
    QString coverSubtitle;
    // The topics as one text, split when saved.
    QString topics;
    QString notes;
    QList<ContentPlatform> platforms;
    // Empty for none.
    QString projectId;

    // The form of a draft as the editor first shows it: its topics joined with "、".
    static ConversionDraftForm of(const ContentDraft& draft);
};

// The topics of a typed text: split at ",", "，", "、" and line breaks, each trimmed, empty ones
// dropped.
QStringList splitTopics(const QString& text);

// The shown draft with the form's texts exactly as typed, its topics, platforms and project (none
// clears it); none when the title is blank or no platform is chosen, which saves nothing.
std::optional<ContentDraft> savedDraft(const ContentDraft& shown, const ConversionDraftForm& form);
