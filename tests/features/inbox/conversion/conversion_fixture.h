#pragma once

#include "../../content/ai_creation/ai_creation_fixture.h"
#include "../../content/content_fixture.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/sync/cloud_fixture.h"
#include "features/inbox/conversion/repository/session_conversion_repository.h"
#include "features/inbox/conversion/service/inbox_conversion_service.h"
#include "features/inbox/repository/inbox_repository.h"

#include <QString>

// The inbox repository as the conversion uses it: the item's row as it stands, read and rewritten
// through the inbox data source in a job each. It counts its updates; the conversion calls nothing
// else of it.
class RowInboxRepository final : public InboxRepository {
public:
    RowInboxRepository(const AppDatabase& database, UserSession& session) : database_(database), session_(session) {}

    QCoro::Task<QList<InboxItem>> getAll() override;
    QCoro::Task<std::optional<InboxItem>> getById(QString id) override;
    QCoro::Task<InboxItem> create(InboxItemInput input) override;
    QCoro::Task<InboxItem> update(InboxItem item) override;
    QCoro::Task<> remove(QString id) override;

    int updates = 0;

private:
    const AppDatabase& database_;
    UserSession& session_;
};

// The session without its times (stored as whole seconds, stamped with microseconds): its id, status,
// content item, current revision and every revision's id, number, source, instruction and draft.
QString sessionState(const ConversionSession& session);

// The conversion repository beside the content repository of a content fixture, with the cloud
// user signed in.
struct ConversionFixture : ContentFixture {
    // An inbox item of the signed-in user, stored as it is given (its id a moment after the last).
    InboxItem newInboxItem(InboxStatus status = InboxStatus::unprocessed);
    std::optional<InboxItem> storedItem(const QString& id);
    // A session of the item through the repository, a moment after the last change.
    ConversionSession newSession(const QString& inboxItemId);
    ConversionSession newSession(const QString& inboxItemId, const ContentDraft& draft);
    ConversionSession storedSession(const QString& id);
    // "sessions,revisions,content items" as stored.
    QString conversionCounts();
    // As a pull that deleted the session would leave it.
    void deleteSessionRow(const QString& id);

    // A draft every check accepts: two platforms, no project.
    static ContentDraft conversionDraft(const QString& title = QStringLiteral("Markets at dawn"));

    SessionConversionRepository conversions{collaborators};
    int itemsMade = 0;
};

// The conversion service over the fixture, the real AI creation service with a scripted model that
// answers `answer` (its default provider has a key) and the real content ingestion.
struct ConversionServiceFixture : ConversionFixture {
    static const QString modelAnswer;

    explicit ConversionServiceFixture(const QString& answer = modelAnswer);

    // The id of the AI provider configuration of this name; empty when there is none.
    QString configIdNamed(const QString& name);

    // How often the model was asked.
    qsizetype aiCalls() const { return ai.provider.askedMessages.size(); }

    AiCreationFixture ai;
    ContentIngestionService ingestion{session, projects, contents};
    RowInboxRepository inbox{*database, session};
    InboxConversionService service{ai.creation, conversions, inbox, ingestion};
};
