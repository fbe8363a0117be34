/*
 * Cleans a draft by copying it and overwriting the fields that need it, so whatever is not
 * overwritten passes through unchanged. Single-line texts go straight to optionalText, while
 * longer ones first have their line ends unified. Topics given as a list and topics split out of a
 * text both end in normalizeTopics, so one rule decides which topics are the same.
 */
#include "features/content/ingestion/service/content_draft_normalization.h"

#include "features/planning/repository/planning_input.h"

#include <QRegularExpression>

using planning_input::optionalText;

namespace content_draft_normalization {

namespace {

// Text of several lines: CR LF and lone CR become LF, then the whole is trimmed; none when empty.
std::optional<QString> multiLineText(const std::optional<QString>& value)
{
    if (!value) {
        return std::nullopt;
    }
    QString text = *value;
    // CR LF must go first: the other way round "a\r\nb" would become "a\n\nb", with a blank line
    // that was not there.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return optionalText(text);
}

// Skips the hashes at the front only, so "##AI" gives "AI", "C#" stays whole and "##" gives an
// empty text.
QString withoutLeadingHashes(const QString& topic)
{
    qsizetype start = 0;
    while (start < topic.size() && topic[start] == u'#') {
        ++start;
    }
    return topic.mid(start);
}

ContentDraftOrigin normalizeOrigin(const ContentDraftOrigin& origin)
{
    ContentDraftOrigin normalized = origin;
    normalized.sourceName = optionalText(origin.sourceName);
    normalized.sourceAgent = optionalText(origin.sourceAgent);
    normalized.originalUrl = optionalText(origin.originalUrl);
    normalized.sourceRequestId = optionalText(origin.sourceRequestId);
    return normalized;
}

} // namespace

ContentDraft normalizeDraft(const ContentDraft& draft)
{
    ContentDraft normalized = draft;
    normalized.title = draft.title.trimmed();
    normalized.subtitle = optionalText(draft.subtitle);
    normalized.coverTitle = optionalText(draft.coverTitle);
    normalized.coverSubtitle = optionalText(draft.coverSubtitle);
    normalized.projectId = optionalText(draft.projectId);
    normalized.summary = multiLineText(draft.summary);
    normalized.hook = multiLineText(draft.hook);
    normalized.script = multiLineText(draft.script);
    normalized.visualPlan = multiLineText(draft.visualPlan);
    normalized.notes = multiLineText(draft.notes);
    normalized.topics = normalizeTopics(draft.topics);
    normalized.targetPlatforms = inCanonicalOrder(draft.targetPlatforms);
    normalized.origin = normalizeOrigin(draft.origin);
    return normalized;
}

QStringList normalizeTopics(const QStringList& topics)
{
    QStringList unmarked;
    for (const QString& topic : topics) {
        // For " # AI" the first trim exposes the hash, and removing it leaves " AI", which still
        // needs a trim.
        unmarked << withoutLeadingHashes(topic.trimmed());
    }
    // Trims again, drops the empty ones and the repeats.
    return planning_input::distinctTags(unmarked);
}

QStringList topicsFromText(const QString& text)
{
    // A run of separators makes one split, so "#AI, #Qt" gives two pieces. White space separates
    // too, so "machine learning" becomes two topics. A separator at either end leaves an empty
    // piece, which normalizeTopics drops.
    static const QRegularExpression separators(QStringLiteral("[,，;；\\n\\s]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return normalizeTopics(text.split(separators));
}

} // namespace content_draft_normalization
