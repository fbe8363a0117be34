/*
 * Checks a draft without changing it and reports each problem as a field name with a message.
 * issuesOf gathers the problems instead of stopping at the first, so an empty list means its
 * checks passed. unknownProjectIssue looks nothing up; it gives the caller's own project check the
 * same form of result.
 */
#include "features/content/ingestion/service/content_draft_validation.h"

#include "features/planning/repository/planning_input.h"

#include <QUrl>

using planning_input::optionalText;

namespace content_draft_validation {

namespace {

ContentDraftIssue issue(const char* field, const char* message)
{
    return ContentDraftIssue{QLatin1String(field), QLatin1String(message), ContentDraftIssueSeverity::error};
}

// Both a web scheme and a host are required: "example/a" fails for lack of a scheme, and an ftp
// URL fails for having the wrong one.
bool isAbsoluteWebUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace

QList<ContentDraftIssue> issuesOf(const ContentDraft& draft)
{
    QList<ContentDraftIssue> issues;
    if (draft.title.trimmed().isEmpty()) {
        issues << issue("title", "Content title cannot be empty.");
    }
    if (draft.targetPlatforms.isEmpty()) {
        issues << issue("targetPlatforms", "At least one target platform is required.");
    }
    const ContentDraftOrigin& origin = draft.origin;
    if (origin.sourceType == ContentSourceType::agent) {
        if (!optionalText(origin.sourceAgent)) {
            issues << issue("sourceAgent", "Agent content requires a sourceAgent.");
        }
        if (!optionalText(origin.sourceRequestId)) {
            issues << issue("sourceRequestId", "Agent content requires a sourceRequestId.");
        }
    }
    // A blank URL counts as none and passes. One that is present is checked whatever the source
    // type.
    const std::optional<QString> originalUrl = optionalText(origin.originalUrl);
    if (originalUrl && !isAbsoluteWebUrl(*originalUrl)) {
        issues << issue("originalUrl", "originalUrl must be an absolute HTTP or HTTPS URL.");
    }
    return issues;
}

ContentDraftIssue unknownProjectIssue()
{
    return issue("projectId", "Project does not exist for the current user.");
}

} // namespace content_draft_validation
