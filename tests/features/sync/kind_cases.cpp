/*
 * Describes each synced kind as data, so one test body can run over all of them. A case holds the
 * kind's table, cloud paths and a change function that writes the local row and records the change
 * in the outbox, both through the caller's connection. Ids are computed from a member number and
 * the kind's slot, which lets the change functions find their parents without passing them around.
 * The table is built once, parents first, and casesUpTo() depends on that order.
 */
#include "kind_cases.h"

#include "cloud_fixture.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/tasks/service/drift_task_data_source.h"

#include <stdexcept>

namespace {

// Values run from 1 to 7 and form the last digit of an id. They must stay single digits and leave
// 9 free, which embeddedPublicationOf() uses.
enum Slot { projectSlot = 1, milestoneSlot, contentSlot, publicationSlot, taskSlot, inboxSlot, sessionSlot };

// The parents every member hangs on.
QString parent(Slot slot)
{
    // The id of member 1 of that kind, as KindCase::id(1) gives it: the content item is uuid(13).
    return uuid(10 + slot);
}

// Makes the text differ per edition: "Filming" in edition 2 becomes "Filming 2". `text` must hold
// no % marker of its own, since the second arg() could fill that one instead.
QString edited(const char* text, int edition)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(text)).arg(edition);
}

// Inserts the record when it is missing, else updates it.
template <typename Source, typename Record, typename Read, typename Insert, typename Update>
void put(SqlConnection& sql, const Record& record, Read read, Insert insert, Update update)
{
    // The choice rests on whether the row is found, not on the edition number, so a later edition
    // of an absent row is inserted.
    const Source source;
    if ((source.*read)(sql, record.id, record.userId)) {
        (source.*update)(sql, record);
    } else {
        (source.*insert)(sql, record);
    }
}

using Write = std::function<void(SqlConnection& sql, const QString& userId, const QString& id, int edition)>;

// A kind whose changes are recorded under its own key.
KindCase::Change recordedAs(const QString& kind, Write write)
{
    // Captures the kind and the writer by value, as the returned function outlives this call.
    return [kind, write](SqlConnection& sql, const SyncOutbox& outbox, const QString& userId, const QString& id,
                         SyncOperation operation, int edition) {
        // A delete leaves the row alone; the outbox record is what marks it as deleted.
        if (operation != SyncOperation::remove) {
            write(sql, userId, id, edition);
        }
        return outbox.markLocalChange(sql, operation, id, kind);
    };
}

// Starts from the sample again at each edition, so fields other than the name return to their
// sample values. The other writers below do the same.
void writeProject(SqlConnection& sql, const QString& userId, const QString& id, int edition)
{
    Project project = sampleProject(id, userId);
    project.name = edited("Spring trip", edition);
    put<DriftProjectDataSource>(sql, project, &DriftProjectDataSource::readByIdForUser, &DriftProjectDataSource::insert,
                                &DriftProjectDataSource::updateForUser);
}

void writeMilestone(SqlConnection& sql, const QString& userId, const QString& id, int edition)
{
    Milestone milestone = sampleMilestone(id, parent(projectSlot), userId);
    milestone.title = edited("Filming", edition);
    put<DriftMilestoneDataSource>(sql, milestone, &DriftMilestoneDataSource::readByIdForUser,
                                  &DriftMilestoneDataSource::insert, &DriftMilestoneDataSource::updateForUser);
}

// The task names both the project and the milestone of member 1, so those two have to come before
// it.
void writeTask(SqlConnection& sql, const QString& userId, const QString& id, int edition)
{
    TaskItem task = sampleTask(id, userId);
    task.projectId = parent(projectSlot);
    task.milestoneId = parent(milestoneSlot);
    task.title = edited("Book the train", edition);
    put<DriftTaskDataSource>(sql, task, &DriftTaskDataSource::readByIdForUser, &DriftTaskDataSource::insert,
                             &DriftTaskDataSource::updateForUser);
}

void writePublication(SqlConnection& sql, const PlatformPublication& publication)
{
    put<DriftContentDataSource>(sql, publication, &DriftContentDataSource::readPublicationByIdForUser,
                                &DriftContentDataSource::insertPublication,
                                &DriftContentDataSource::updatePublicationForUser);
}

// A content item without an origin record, so its create sends a stand-in; it is made with a
// publication, written while the item waits for its first create.
LocalChangeReceipt changeContent(SqlConnection& sql, const SyncOutbox& outbox, const QString& userId, const QString& id,
                                 SyncOperation operation, int edition)
{
    // Returns before any write, so neither the item nor its publication is touched.
    if (operation == SyncOperation::remove) {
        return outbox.markLocalChange(sql, operation, id, SyncResourceType::content);
    }
    ContentItem item = sampleContent(id, userId);
    item.projectId = parent(projectSlot);
    item.title = edited("Kyoto in spring", edition);
    put<DriftContentDataSource>(sql, item, &DriftContentDataSource::readByIdForUser, &DriftContentDataSource::insert,
                                &DriftContentDataSource::updateForUser);
    // Marked before the publication is noted: the note then finds the item's pending create and
    // counts as a write of the item, with no record for the publication itself.
    LocalChangeReceipt receipt = outbox.markLocalChange(sql, operation, id, SyncResourceType::content);
    // Later editions change the item alone, so the embedded publication is written once.
    if (edition == 0) {
        const QString embedded = embeddedPublicationOf(id);
        writePublication(sql, samplePublication(embedded, id, ContentPlatform::douyin, userId));
        // Joins both receipts, so the caller sees one result for the two changes.
        receipt |= outbox.notePublicationWrite(sql, id, SyncOperation::create, embedded);
    }
    return receipt;
}

LocalChangeReceipt changePublication(SqlConnection& sql, const SyncOutbox& outbox, const QString& userId,
                                     const QString& id, SyncOperation operation, int edition)
{
    // One publication per platform and content item (the item's own first one is on douyin): the
    // members made go to the other platforms.
    static const QList<ContentPlatform> platforms{ContentPlatform::bilibili, ContentPlatform::xiaohongshu,
                                                  ContentPlatform::wechatChannels, ContentPlatform::wechatChannels};
    // Reads the member back from the id: member 2 has uuid(24), and 24 / 10 is 2, so index 1 below
    // picks xiaohongshu.
    const qsizetype member = id.right(2).toInt() / 10;
    // The answer depends on the content item's record, not on the publication's.
    if (operation == SyncOperation::remove && !outbox.publicationUsesTombstone(sql, parent(contentSlot))) {
        // Its content item's create has not gone yet: it goes without a trace.
        DriftContentDataSource().deletePublicationForUser(sql, id, userId);
    }
    if (operation != SyncOperation::remove) {
        PlatformPublication publication =
            samplePublication(id, parent(contentSlot), platforms.value(member - 1, ContentPlatform::bilibili), userId);
        publication.originalUrl = QStringLiteral("https://example.com/v/%1").arg(edition);
        writePublication(sql, publication);
    }
    // Called for deletes as well; the outbox decides whether the change belongs to the content
    // item or gets a record of its own.
    return outbox.notePublicationWrite(sql, parent(contentSlot), operation, id);
}

void writeInboxItem(SqlConnection& sql, const QString& userId, const QString& id, int edition)
{
    InboxItem item = sampleInboxItem(id, userId);
    // The sample points to uuid(902), which is no content item of this family, as their ids end in
    // 3.
    item.convertedContentId.reset();
    item.title = edited("Talk with Mei", edition);
    put<DriftInboxLocalDataSource>(sql, item, &DriftInboxLocalDataSource::readByIdForUser,
                                   &DriftInboxLocalDataSource::insert, &DriftInboxLocalDataSource::updateForUser);
}

// Uses one replacing call for creation and edits alike, so no lookup comes first. The edition goes
// into the draft of the last revision, the current one; revision ids depend on the session's id
// and stay the same across editions.
void writeSession(SqlConnection& sql, const QString& userId, const QString& id, int edition)
{
    ConversionSession session = sampleSession(id, parent(inboxSlot), userId);
    session.convertedContentId.reset();
    session.revisions.last().draft.title = edited("Markets at dawn", edition);
    DriftConversionLocalDataSource().replaceFromRemote(sql, session);
}

// The values are given by position and must follow the field order of KindCase. The remote values
// are JSON text, hence the quotes inside the raw strings.
QList<KindCase> makeCases()
{
    const char* elsewhere = R"("Edited elsewhere")";
    const QString contents = QStringLiteral("/v1/contents");
    return {
        {SyncResourceType::project, "projects", projectSlot, "/v1/projects", "/v1/projects/", true, "name", elsewhere,
         recordedAs(SyncResourceType::project, writeProject)},
        {SyncResourceType::milestone, "milestones", milestoneSlot, "/v1/projects/" + parent(projectSlot) + "/milestones",
         "/v1/milestones/", true, "title", elsewhere, recordedAs(SyncResourceType::milestone, writeMilestone)},
        {SyncResourceType::content, "content_items", contentSlot, contents, contents + u'/', true, "title", elsewhere, changeContent},
        {SyncResourceType::platformPublication, "platform_publications", publicationSlot, contents + u'/' + parent(contentSlot) + "/publications",
         "/v1/publications/", true, "originalUrl", R"("https://example.com/elsewhere")", changePublication},
        {SyncResourceType::task, "tasks", taskSlot, "/v1/tasks", "/v1/tasks/", true, "title", elsewhere,
         recordedAs(SyncResourceType::task, writeTask)},
        {SyncResourceType::inboxItem, "inbox_items", inboxSlot, "/v1/inbox", "/v1/inbox/", true, "title", elsewhere,
         recordedAs(SyncResourceType::inboxItem, writeInboxItem)},
        {SyncResourceType::conversionSession, "conversion_sessions", sessionSlot, "/v1/conversion-sessions", "/v1/conversion-sessions/", false,
         "status", R"("cancelled")", recordedAs(SyncResourceType::conversionSession, writeSession)},
    };
}

// Tells the two groups apart that casesUpTo() keeps separate: inbox items with their sessions, and
// everything else.
bool isInboxKind(const QString& kind)
{
    return kind == SyncResourceType::inboxItem || kind == SyncResourceType::conversionSession;
}

} // namespace

// Ten ids per member keep the kinds apart: the task of member 2 is uuid(25), the inbox item
// uuid(26).
QString KindCase::id(int member) const
{
    return uuid(10 * member + slot);
}

// For the content item uuid(23) this gives uuid(29). It relies on the slot being the last
// character of the id.
QString embeddedPublicationOf(const QString& contentId)
{
    // The slot after the last kind's, in the content item's member.
    return contentId.left(contentId.size() - 1) + u'9';
}

const QList<KindCase>& kindCases()
{
    // Built on the first call and kept until the program ends, so references handed out by
    // kindCase() stay valid.
    static const QList<KindCase> cases = makeCases();
    return cases;
}

const KindCase& kindCase(const QString& kind)
{
    for (const KindCase& candidate : kindCases()) {
        if (candidate.kind == kind) {
            return candidate;
        }
    }
    throw std::logic_error("no such kind");
}

// Returns copies, in table order. For a task that is project, milestone, content item, publication
// and task; for a conversion session the inbox item and the session. An unknown kind does not
// reach the break and gets all the kinds outside the inbox group.
QList<KindCase> casesUpTo(const QString& kind)
{
    // The inbox kinds hang on each other only; the others on the kinds before them.
    QList<KindCase> cases;
    for (const KindCase& candidate : kindCases()) {
        if (isInboxKind(candidate.kind) == isInboxKind(kind)) {
            cases << candidate;
        }
        if (candidate.kind == kind) {
            break;
        }
    }
    return cases;
}
