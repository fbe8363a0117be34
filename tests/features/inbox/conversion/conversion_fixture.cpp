/*
 * Implements the fixtures the conversion tests share: an inbox repository working on real rows,
 * helpers that store items and sessions, and text forms of stored state for comparing before and
 * after. Helpers that make rows first step the clock with nextMoment. Coroutine results are
 * awaited here, so tests get plain values.
 */
#include "conversion_fixture.h"

#include "core/database/sql_connection.h"
#include "core/utils/json.h"
#include "core/utils/storage_names.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "support/coroutine_runner.h"

#include <QStringList>

#include <stdexcept>

namespace {

const DriftInboxLocalDataSource inboxRows;

} // namespace

QCoro::Task<QList<InboxItem>> RowInboxRepository::getAll()
{
    // With no co_await or co_return in the body this is an ordinary function: it throws at the
    // call itself, before any task exists.
    throw std::logic_error("not used by the conversion");
}

QCoro::Task<std::optional<InboxItem>> RowInboxRepository::getById(QString id)
{
    // The user is looked up before the job is queued, and the lambda holds copies, so the job
    // itself never touches the session. An item of another user reads as absent.
    const QString userId = session_.requireCurrentUser().id;
    auto read = [id, userId](SqlConnection& sql) { return inboxRows.readByIdForUser(sql, id, userId); };
    co_return co_await database_.read(std::move(read));
}

QCoro::Task<InboxItem> RowInboxRepository::create(InboxItemInput)
{
    throw std::logic_error("not used by the conversion");
}

QCoro::Task<InboxItem> RowInboxRepository::update(InboxItem item)
{
    // Counted before the write, so an update that finds no row and throws still counts.
    ++updates;
    auto write = [item](SqlConnection& sql) {
        if (!inboxRows.updateForUser(sql, item)) {
            throw std::logic_error("no such inbox item");
        }
        return item;
    };
    co_return co_await database_.write(std::move(write));
}

QCoro::Task<> RowInboxRepository::remove(QString)
{
    throw std::logic_error("not used by the conversion");
}

QString sessionState(const ConversionSession& session)
{
    QStringList parts{session.id, toStorage(session.status), session.convertedContentId.value_or(QStringLiteral("-")),
                      session.currentRevisionId};
    for (const DraftRevision& revision : session.revisions) {
        // The last three values go in through one arg call, which replaces them in a single pass.
        // Chained calls would search the inserted text again, and an instruction containing "%5"
        // would swallow the draft.
        parts << QStringLiteral("%1 #%2 %3 %4 %5")
                     .arg(revision.id)
                     .arg(revision.revisionNumber)
                     .arg(toStorage(revision.source), revision.instruction.value_or(QStringLiteral("-")),
                          QString::fromUtf8(json::serialize(revision.draft.toJson())));
    }
    return parts.join(u'|');
}

InboxItem ConversionFixture::newInboxItem(InboxStatus status)
{
    nextMoment();
    // The counter is raised before use: the first item gets uuid(201), the second uuid(202).
    InboxItem item = sampleInboxItem(uuid(200 + ++itemsMade), userId);
    item.status = status;
    item.convertedContentId.reset();
    item.sourceReference.reset();
    writeNow(*database, [item](SqlConnection& sql) { inboxRows.insert(sql, item); });
    return item;
}

std::optional<InboxItem> ConversionFixture::storedItem(const QString& id)
{
    return readNow(*database, [id](SqlConnection& sql) { return inboxRows.readByIdForUser(sql, id, userId); });
}

ConversionSession ConversionFixture::newSession(const QString& inboxItemId)
{
    return newSession(inboxItemId, conversionDraft());
}

ConversionSession ConversionFixture::newSession(const QString& inboxItemId, const ContentDraft& draft)
{
    nextMoment();
    return await(conversions.create(inboxItemId, draft));
}

ConversionSession ConversionFixture::storedSession(const QString& id)
{
    // A missing session throws from value(), so callers get a stored session or an exception; use
    // storedItem's optional style where absence is expected.
    return await(conversions.getById(id)).value();
}

QString ConversionFixture::conversionCounts()
{
    // One statement yields one text, so the three counts belong to the same state: one unconfirmed
    // session with three revisions gives "1,3,0".
    return rows("SELECT (SELECT COUNT(*) FROM conversion_sessions) || ',' || (SELECT COUNT(*) FROM draft_revisions)"
                " || ',' || (SELECT COUNT(*) FROM content_items)")
        .value(0);
}

void ConversionFixture::deleteSessionRow(const QString& id)
{
    // Goes past the repository straight to the table. The id is pasted into the SQL as text, so it
    // must hold no quote.
    execute(QStringLiteral("DELETE FROM conversion_sessions WHERE id = '%1'").arg(id));
}

ContentDraft ConversionFixture::conversionDraft(const QString& title)
{
    ContentDraft draft = sampleDraft();
    draft.title = title;
    draft.projectId.reset();
    return draft;
}

// The doubled backslashes leave \n escapes in the JSON, which become real line breaks in the
// script once it is parsed.
const QString ConversionServiceFixture::modelAnswer = QStringLiteral(
    "{\"title\":\"夜市\",\"subtitle\":\"第一集\",\"hook\":\"你吃过凌晨的夜市吗\",\"script\":\"开场。\\n\\n正文。\","
    "\"topics\":[\"夜市\"]}");

ConversionServiceFixture::ConversionServiceFixture(const QString& answer) : ai(answer)
{
    ai.addConfig(QStringLiteral("Qwen"), true);
}

QString ConversionServiceFixture::configIdNamed(const QString& name)
{
    for (const AiProviderConfig& config : await(ai.repository.getAll())) {
        // The match is exact and case-sensitive; of several configurations with the same name, the
        // first one listed wins.
        if (config.providerName == name) {
            return config.id;
        }
    }
    return {};
}
