#pragma once

#include "features/content/ingestion/model/content_draft_issue.h"
#include "features/content/ingestion/model/prepared_content_draft.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_ingestion_result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

class ContentRepository;
class ProjectRepository;
class UserSession;

// The one road from a ContentDraft (an import, an AI draft, a confirmed conversion) to a content
// item: the draft is normalised and validated, its fingerprint taken, and the content repository
// creates the item with its publications and origin record in one transaction. Creation is
// idempotent by the draft's request id: the same request id with the same draft gives the item the
// first request made and writes nothing; with another draft it fails with
// ContentIngestionConflictException. Without a signed-in user every operation fails with
// StateError(UserSession::noCurrentUserMessage) before anything else. A creation that outlives the
// service (the app closed while the draft was validated) fails with StateError(tornDownMessage) and
// writes nothing.
class ContentIngestionService {
public:
    static inline const QString tornDownMessage = QStringLiteral("The ingestion service was torn down.");

    ContentIngestionService(UserSession& session, ProjectRepository& projects, ContentRepository& contents)
        : session_(session), projects_(projects), contents_(contents)
    {
    }

    // Fails with ContentDraftValidationException holding every issue found, and passes on the
    // repository's failures (see ContentRepository::createFromDraft); nothing is written then.
    [[nodiscard]] QCoro::Task<ContentIngestionResult> createContentFromDraft(ContentDraft draft);

    // The normalised draft and its fingerprint, for a caller that makes the content inside a
    // transaction of its own (content_draft_creation); fails like `createContentFromDraft` with
    // ContentDraftValidationException and writes nothing.
    [[nodiscard]] QCoro::Task<PreparedContentDraft> prepareDraft(ContentDraft draft);

    // The issues of the draft in their fixed order (see content_draft_validation.h), the last of them
    // a project id that names no project of the user; empty for a valid draft.
    [[nodiscard]] QCoro::Task<QList<ContentDraftIssue>> validateDraft(ContentDraft draft);

private:
    UserSession& session_;
    ProjectRepository& projects_;
    ContentRepository& contents_;
    // Expires with the service, which a creation's coroutine may outlive.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
