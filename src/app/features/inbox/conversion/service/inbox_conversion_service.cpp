/*
 * Chains repository, AI and ingestion calls for one inbox item at a time, keeping what later steps
 * need in the coroutine's own frame. For a first draft or a revision, the input passes through a
 * request builder to the AI, and the repository stores the result and gives back the session to
 * return. A method that uses a member after a suspension first copies alive_ to a local and checks
 * it once resumed, because the service may be gone by then. Methods that forward to a single
 * repository call skip the check, since they touch no member after resuming.
 */
#include "features/inbox/conversion/service/inbox_conversion_service.h"

#include "core/utils/errors.h"
#include "features/content/ai_creation/model/ai_content_request.h"
#include "features/content/ai_creation/service/ai_content_creation_service.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/inbox/conversion/repository/conversion_failures.h"
#include "features/inbox/conversion/repository/conversion_repository.h"
#include "features/inbox/conversion/service/conversion_source_context.h"
#include "features/inbox/repository/inbox_repository.h"

#include <utility>

namespace {

// Belongs after a co_await and before the next use of a member. It reads the coroutine's local
// weak_ptr and a static message, so it works when the service no longer exists. It relies on the
// service being destroyed on the thread that resumes the coroutine, so that nothing comes between
// the check and the use.
void requireAlive(const std::weak_ptr<bool>& alive)
{
    if (alive.expired()) {
        throw StateError(InboxConversionService::tornDownMessage);
    }
}

// What every request of a conversion shares: the item as source material.
AiContentCreationRequest inboxRequest(const QString& topic, const InboxItem& item, int durationSeconds,
                                      const std::optional<QString>& providerId)
{
    AiContentCreationRequest request;
    request.topic = topic;
    request.durationSeconds = durationSeconds;
    request.providerId = providerId;
    request.sourceMaterial = conversionSourceContext(item);
    request.sourceType = ContentSourceType::inbox;
    return request;
}

AiContentCreationRequest firstDraftRequest(const ConversionFirstDraftInput& input)
{
    AiContentCreationRequest request = inboxRequest(InboxConversionService::firstDraftTopic, input.item,
                                                    input.durationSeconds, input.providerId);
    request.targetPlatforms = input.targetPlatforms;
    request.projectId = input.projectId;
    request.extraRequirement = input.extraRequirement;
    // A first draft has no earlier origin to take the raw text from, so the source material just
    // built serves as both.
    request.rawSourceText = request.sourceMaterial;
    return request;
}

// The draft to revise goes along, and its origin's request id and raw text stay.
AiContentCreationRequest revisionRequest(const ConversionRevisionInput& input, const QString& feedback,
                                         const ContentDraft& current)
{
    AiContentCreationRequest request = inboxRequest(InboxConversionService::revisionTopic, input.item,
                                                    input.durationSeconds, input.providerId);
    // Platforms and project come from the draft, not from the input, so edits made since the first
    // draft carry over into the request.
    request.targetPlatforms = current.targetPlatforms;
    request.projectId = current.projectId;
    request.revisionFeedback = feedback;
    request.previousDraft = current;
    request.sourceRequestId = current.origin.sourceRequestId;
    request.rawSourceText = current.origin.rawSourceText;
    return request;
}

// The AI rewrites the texts only: what the user set on the current draft stays.
ContentDraft withUserChoices(ContentDraft generated, const ContentDraft& current)
{
    // These four are overwritten whatever the AI returned.
    generated.contentType = current.contentType;
    generated.initialStage = current.initialStage;
    generated.targetPlatforms = current.targetPlatforms;
    generated.origin = current.origin;
    // The optional fields are copied only when the current draft has them; otherwise the generated
    // value stands. With notes "A" and no record date on the current draft, and notes "B" and a
    // date on the generated one, the result has notes "A" and the generated date.
    if (current.projectId) {
        generated.projectId = current.projectId;
    }
    if (current.plannedRecordDate) {
        generated.plannedRecordDate = current.plannedRecordDate;
    }
    if (current.notes) {
        generated.notes = current.notes;
    }
    return generated;
}

} // namespace

QCoro::Task<std::optional<ConversionSession>> InboxConversionService::resume(QString inboxItemId)
{
    co_return co_await conversions_.getActiveForInbox(std::move(inboxItemId));
}

QCoro::Task<std::optional<ConversionSession>> InboxConversionService::getSession(QString id)
{
    co_return co_await conversions_.getById(std::move(id));
}

QCoro::Task<ConversionSession> InboxConversionService::createV1(ConversionFirstDraftInput input)
{
    // Taken before the first suspension, while the service still exists: reading alive_ after a
    // co_await would itself touch a destroyed object.
    const std::weak_ptr<bool> alive = alive_;
    std::optional<ConversionSession> session = co_await conversions_.getActiveForInbox(input.item.id);
    requireAlive(alive);
    if (!session) {
        const ContentDraft draft = co_await ai_.generateDraft(firstDraftRequest(input));
        // When the service goes away during the AI call, the coroutine ends here and the draft is
        // not stored.
        requireAlive(alive);
        session = co_await conversions_.create(input.item.id, draft);
        requireAlive(alive);
    }
    co_await markProcessing(input.item);
    // The optional is set on both paths: found by the lookup or filled by create.
    co_return *std::move(session);
}

QCoro::Task<ConversionSession> InboxConversionService::revise(ConversionRevisionInput input)
{
    // The trimmed text is what the AI receives and what is stored as the revision's instruction;
    // the error below carries the untrimmed input. Feedback of spaces alone trims to empty and is
    // refused.
    const QString feedback = input.feedback.trimmed();
    if (feedback.isEmpty()) {
        throw ArgumentError(QStringLiteral("feedback"), QStringLiteral("修改意见不能为空。"), input.feedback);
    }
    const std::weak_ptr<bool> alive = alive_;
    // Only the id of the caller's session is used. The session is read again so that the revision
    // builds on the stored current draft, not on a copy the caller may have held for a while.
    const ConversionSession session = co_await activeSession(input.session.id);
    requireAlive(alive);
    // One copy feeds both the request and the merge, so the user choices kept are those of the
    // very draft the AI was shown.
    const ContentDraft current = session.currentRevision().draft;
    const ContentDraft generated = co_await ai_.generateDraft(revisionRequest(input, feedback, current));
    requireAlive(alive);
    co_return co_await conversions_.addRevision(session.id, withUserChoices(generated, current), feedback,
                                                DraftRevisionSource::ai);
}

// Shares addRevision with revise; the user source and the fixed instruction mark the revision as a
// manual one. The draft skips withUserChoices because its fields are already the user's.
QCoro::Task<ConversionSession> InboxConversionService::saveManual(QString sessionId, ContentDraft draft)
{
    co_return co_await conversions_.addRevision(std::move(sessionId), std::move(draft), manualInstruction,
                                                DraftRevisionSource::user);
}

QCoro::Task<ConversionSession> InboxConversionService::restore(QString sessionId, QString revisionId)
{
    co_return co_await conversions_.restoreRevision(std::move(sessionId), std::move(revisionId));
}

QCoro::Task<QString> InboxConversionService::confirm(ConversionSession session)
{
    if (session.convertedContentId) {
        co_return *session.convertedContentId;
    }
    const std::weak_ptr<bool> alive = alive_;
    // The item is read afresh because the caller's session cannot tell whether the item has been
    // converted in the meantime.
    const std::optional<InboxItem> item = co_await inbox_.getById(session.inboxItemId);
    requireAlive(alive);
    if (!item) {
        throw StateError(conversion_failures::inboxItemGone);
    }
    // The item already has its content, so the session is completed with that id and no second
    // content item is made. The reference points into item, which lives in the coroutine frame,
    // and so stays valid across the co_await.
    if (const std::optional<QString>& contentId = item->convertedContentId) {
        co_await conversions_.complete(session.id, *contentId);
        co_return *contentId;
    }
    // Preparing comes before the repository's confirm, so a refused draft throws while the item
    // and the session are still unchanged. The draft is the current one of the session passed in,
    // not of a new read.
    PreparedContentDraft draft = co_await ingestion_.prepareDraft(session.currentRevision().draft);
    requireAlive(alive);
    co_return co_await conversions_.confirm(session.id, std::move(draft));
}

QCoro::Task<ConversionSession> InboxConversionService::cancel(QString sessionId)
{
    co_return co_await conversions_.cancel(std::move(sessionId));
}

QCoro::Task<> InboxConversionService::markProcessing(InboxItem item)
{
    // Tests the status of the copy passed in, without a new read. An item that is processing,
    // converted or archived causes no write, so calling this again for a moved item does nothing.
    if (item.status == InboxStatus::unprocessed) {
        item.status = InboxStatus::processing;
        co_await inbox_.update(std::move(item));
    }
}

// Keeps two failures apart: an unknown id gives sessionMissing, and a status other than active
// gives noLongerActive. The empty check has to come first, because the status is read through the
// optional.
QCoro::Task<ConversionSession> InboxConversionService::activeSession(QString sessionId)
{
    const std::optional<ConversionSession> session = co_await conversions_.getById(std::move(sessionId));
    if (!session) {
        throw StateError(conversion_failures::sessionMissing);
    }
    if (session->status != ConversionSessionStatus::active) {
        throw StateError(conversion_failures::noLongerActive);
    }
    co_return *session;
}
