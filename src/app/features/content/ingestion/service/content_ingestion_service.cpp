#include "features/content/ingestion/service/content_ingestion_service.h"

#include "core/utils/errors.h"
#include "features/auth/provider/user_session.h"
#include "features/content/ingestion/service/content_draft_fingerprint.h"
#include "features/content/ingestion/service/content_draft_normalization.h"
#include "features/content/ingestion/service/content_draft_validation.h"
#include "features/content/repository/content_repository.h"
#include "features/planning/repository/planning_input.h"
#include "features/projects/repository/project_repository.h"

QCoro::Task<ContentIngestionResult> ContentIngestionService::createContentFromDraft(ContentDraft draft)
{
    session_.requireCurrentUser();
    const std::weak_ptr<bool> alive = alive_;
    const ContentDraft normalized = content_draft_normalization::normalizeDraft(draft);
    const QList<ContentDraftIssue> issues = co_await validateDraft(normalized);
    if (!issues.isEmpty()) {
        throw ContentDraftValidationException(issues);
    }
    if (alive.expired()) {
        throw StateError(tornDownMessage);
    }
    co_return co_await contents_.createFromDraft(normalized, draftFingerprint(normalized));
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
