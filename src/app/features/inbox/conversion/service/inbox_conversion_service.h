#pragma once

#include "features/content/model/content_enums.h"
#include "features/inbox/conversion/model/conversion_session.h"
#include "features/inbox/model/inbox_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class AiContentCreationService;
class ContentIngestionService;
class ConversionRepository;
class InboxRepository;

// What `InboxConversionService::createV1` asks the AI for.
struct ConversionFirstDraftInput {
    InboxItem item;
    int durationSeconds = 0;
    QList<ContentPlatform> targetPlatforms;
    std::optional<QString> projectId;
    // None asks the user's default provider.
    std::optional<QString> providerId;
    std::optional<QString> extraRequirement;
};

// What `InboxConversionService::revise` asks the AI for.
struct ConversionRevisionInput {
    InboxItem item;
    int durationSeconds = 0;
    QString feedback;
    std::optional<QString> providerId;
    ConversionSession session;
};

// Turns an inbox item into a content item in versioned steps: a first AI draft (Draft V1),
// revisions from the user's feedback, manual edits and restores of earlier revisions, then the
// confirm of one draft, which makes the content item exactly once and closes the item and the
// session together. It keeps nothing between calls; the sessions live in the ConversionRepository.
// The failures of the AI, the repositories and the ingestion reach the caller unchanged; a call
// that outlives the service fails with StateError(tornDownMessage) without writing further.
class InboxConversionService {
public:
    static inline const QString tornDownMessage = QStringLiteral("The conversion service was torn down.");
    static inline const QString firstDraftTopic = QStringLiteral("把这条 Inbox 素材加工成可直接使用的完整内容稿件。");
    static inline const QString revisionTopic = QStringLiteral("继续加工当前 Inbox 稿件。");
    static inline const QString manualInstruction = QStringLiteral("人工编辑");

    InboxConversionService(AiContentCreationService& ai, ConversionRepository& conversions, InboxRepository& inbox,
                           ContentIngestionService& ingestion)
        : ai_(ai), conversions_(conversions), inbox_(inbox), ingestion_(ingestion)
    {
    }

    // The item's active session, to take up where it was left; none when it has none.
    [[nodiscard]] QCoro::Task<std::optional<ConversionSession>> resume(QString inboxItemId);
    [[nodiscard]] QCoro::Task<std::optional<ConversionSession>> getSession(QString id);

    // The item's active session without asking the AI, else a new session with the AI's first
    // draft. Either way an unprocessed item moves to processing (a first attempt that stored its
    // session but failed to move the item is finished by the next one).
    [[nodiscard]] QCoro::Task<ConversionSession> createV1(ConversionFirstDraftInput input);
    // A new AI revision from the feedback on the session's current draft, which keeps the draft's
    // type, stage, platforms, project, day, notes and origin. Blank feedback fails with
    // ArgumentError("feedback", "修改意见不能为空。"), and a session that is gone or no longer active
    // with its StateError, before the AI is asked.
    [[nodiscard]] QCoro::Task<ConversionSession> revise(ConversionRevisionInput input);
    // The user's own draft as a new revision, "人工编辑".
    [[nodiscard]] QCoro::Task<ConversionSession> saveManual(QString sessionId, ContentDraft draft);
    [[nodiscard]] QCoro::Task<ConversionSession> restore(QString sessionId, QString revisionId);
    // The content item's id. A session that names its content item gives it back without a read;
    // an inbox item converted already completes the session with its content item; otherwise the
    // current draft is validated (ContentDraftValidationException) and made into content together
    // with the item's and the session's changes, in one transaction (ConversionRepository::confirm).
    // StateError("Inbox item no longer exists.") when the item is gone.
    [[nodiscard]] QCoro::Task<QString> confirm(ConversionSession session);
    [[nodiscard]] QCoro::Task<ConversionSession> cancel(QString sessionId);

private:
    [[nodiscard]] QCoro::Task<> markProcessing(InboxItem item);
    // The stored session, which must still take revisions.
    [[nodiscard]] QCoro::Task<ConversionSession> activeSession(QString sessionId);

    AiContentCreationService& ai_;
    ConversionRepository& conversions_;
    InboxRepository& inbox_;
    ContentIngestionService& ingestion_;
    // Expires with the service, which a step's coroutine may outlive (the AI call takes a while).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
