/*
 * Runs a draft through a chain of coroutines: creation awaits preparation, which normalises the
 * draft, awaits its validation and takes the fingerprint only when no issue was found. On this
 * path the checks see the normalised draft, whereas a direct call of validateDraft judges the
 * draft as given.
 */
#include "features/content/ingestion/service/content_ingestion_service.h"

#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"
#include "features/content/ingestion/service/content_draft_fingerprint.h"
#include "features/content/ingestion/service/content_draft_normalization.h"
#include "features/content/ingestion/service/content_draft_validation.h"
#include "features/content/repository/content_repository.h"
#include "features/planning/repository/planning_input.h"
#include "features/projects/repository/project_repository.h"

#include <utility>

QCoro::Task<ContentIngestionResult> ContentIngestionService::createContentFromDraft(ContentDraft draft)
{
    // Copied into the coroutine's frame before the first suspension: after the await `this` may be
    // gone, so contents_ may be touched only once this local has been checked.
    const std::weak_ptr<bool> alive = alive_;
    const PreparedContentDraft prepared = co_await prepareDraft(std::move(draft));
    if (alive.expired()) {
        throw StateError(tornDownMessage);
    }
    co_return co_await contents_.createFromDraft(prepared.draft, prepared.fingerprint);
}

QCoro::Task<PreparedContentDraft> ContentIngestionService::prepareDraft(ContentDraft draft)
{
    session_.requireCurrentUser();
    ContentDraft normalized = content_draft_normalization::normalizeDraft(draft);
    // The draft is passed as a copy, so `normalized` stays intact for the fingerprint. No member
    // is used after this await.
    const QList<ContentDraftIssue> issues = co_await validateDraft(normalized);
    if (!issues.isEmpty()) {
        throw ContentDraftValidationException(issues);
    }
    // Must come before the next line, which moves the draft away.
    QString fingerprint = draftFingerprint(normalized);
    co_return PreparedContentDraft{std::move(normalized), std::move(fingerprint)};
}

QCoro::Task<QList<ContentDraftIssue>> ContentIngestionService::validateDraft(ContentDraft draft)
{
    session_.requireCurrentUser();
    QList<ContentDraftIssue> issues = content_draft_validation::issuesOf(draft);
    if (const std::optional<QString> projectId = planning_input::optionalText(draft.projectId)) {
        if (!co_await projects_.getById(*projectId)) {
            issues << content_draft_validation::unknownProjectIssue();
        }
    }
    co_return issues;
}
