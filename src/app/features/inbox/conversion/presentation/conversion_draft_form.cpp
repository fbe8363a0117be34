/*
 * Turns a content draft into the editor's plain fields and back. On the way in, absent texts
 * become empty strings and the topics become one text. On the way back, the topics are split again
 * and the fields are laid over a copy of the shown draft, so whatever the form does not carry is
 * kept.
 */
#include "features/inbox/conversion/presentation/conversion_draft_form.h"

#include <QRegularExpression>

ConversionDraftForm ConversionDraftForm::of(const ContentDraft& draft)
{
    return ConversionDraftForm{
        .title = draft.title,
        .subtitle = draft.subtitle.value_or(QString()),
        .summary = draft.summary.value_or(QString()),
        .hook = draft.hook.value_or(QString()),
        .script = draft.script.value_or(QString()),
        .visualPlan = draft.visualPlan.value_or(QString()),
        .coverTitle = draft.coverTitle.value_or(QString()),
        .coverSubtitle = draft.coverSubtitle.value_or(QString()),
        .topics = draft.topics.join(QStringLiteral("、")),
        .notes = draft.notes.value_or(QString()),
        .platforms = draft.targetPlatforms,
        .projectId = draft.projectId.value_or(QString()),
    };
}

QStringList splitTopics(const QString& text)
{
    // Static, so the pattern is built once. "a, b、、c" splits into "a", " b", "" and "c", and gives
    // a, b and c.
    static const QRegularExpression separators(QStringLiteral("[,，、\\r\\n]"));
    QStringList topics;
    for (const QString& part : text.split(separators)) {
        const QString topic = part.trimmed();
        if (!topic.isEmpty()) {
            topics.append(topic);
        }
    }
    return topics;
}

std::optional<ContentDraft> savedDraft(const ContentDraft& shown, const ConversionDraftForm& form)
{
    // Trimming serves only this test; a title with outer spaces passes and keeps them.
    if (form.title.trimmed().isEmpty() || form.platforms.isEmpty()) {
        return std::nullopt;
    }
    ContentDraft draft = shown;
    draft.title = form.title;
    draft.subtitle = form.subtitle;
    draft.summary = form.summary;
    draft.hook = form.hook;
    draft.script = form.script;
    draft.visualPlan = form.visualPlan;
    draft.coverTitle = form.coverTitle;
    draft.coverSubtitle = form.coverSubtitle;
    draft.topics = splitTopics(form.topics);
    draft.notes = form.notes;
    draft.targetPlatforms = form.platforms;
    // Unlike the optional texts above, which are set even when empty, an empty project id becomes
    // none.
    draft.projectId = form.projectId.isEmpty() ? std::nullopt : std::optional(form.projectId);
    return draft;
}
