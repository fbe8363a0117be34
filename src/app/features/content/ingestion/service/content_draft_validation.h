#pragma once

#include "features/content/ingestion/model/content_draft_issue.h"
#include "features/content/model/content_draft.h"

#include <QList>

// The checks a draft must pass before content is made from it. The project check needs the
// project repository and is the ingestion service's; the rest is pure.
namespace content_draft_validation {

// In this order: an empty title; no target platform; for an agent's draft, a missing agent name
// and a missing request id; an original URL that is not an absolute http or https URL. Texts count
// as trimmed, so the draft need not be normalised.
QList<ContentDraftIssue> issuesOf(const ContentDraft& draft);

// A project id that names no project of the signed-in user.
ContentDraftIssue unknownProjectIssue();

} // namespace content_draft_validation
