/*
 * Runs the detail page's controller on a real library view model with a fake repository, and
 * checks what it shows and where it leads. Navigation goes to callbacks that write a trail, so a
 * test can tell a finished action that leaves the page from one that stays. Actions are
 * asynchronous and report through `actionFinished`, which is why the tests wait for the signal
 * count before they look at the trail or the repository's log. Questions and the editor are
 * answered through the hosts that the controller exposes.
 */
#include "core/view_model/action_outcome.h"
#include "features/inbox/presentation/inbox_conflict_copy.h"
#include "features/inbox/presentation/inbox_detail_page_controller.h"
#include "features/sync/model/sync_record.h"
#include "inbox_library_fixture.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

namespace {

// A detail page over the fixture's library that logs where it went: "back", "push:<location>",
// "go:<location>".
struct DetailUnderTest {
    DetailUnderTest(LibraryUnderTest& library, const QString& id)
        : controller(*library.viewModel, id,
                     {.back = [this] { trail << QStringLiteral("back"); },
                      .push = [this](const QString& to) { trail << QStringLiteral("push:") + to; },
                      .go = [this](const QString& to) { trail << QStringLiteral("go:") + to; }},
                     {})
    {
    }

    // Declared before the controller so that it is built first and destroyed last, because the
    // controller's callbacks write to it.
    QStringList trail;
    InboxDetailPageController controller;
};

// Turns each reported outcome into its action name, with ":failed" added when it carries a failure
// text. A dismissed question has no such text, so it reads the same as a completed action.
QStringList outcomesOf(const QSignalSpy& finished)
{
    QStringList outcomes;
    for (const QList<QVariant>& signal : finished) {
        const auto outcome = signal.at(0).value<ActionOutcome>();
        outcomes << outcome.action + (outcome.failureText.isEmpty() ? QString() : QStringLiteral(":failed"));
    }
    return outcomes;
}

} // namespace

// The inbox detail page without a window: its texts, its conflict panel and its actions.
class InboxDetailPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void theDetailPageShowsTheItemOnceLoaded()
    {
        // Starts signed out, so the page is empty although the repository will have the item.
        // Signing in below is what brings it in.
        LibraryUnderTest library(false);
        InboxItem item = inboxItemOf(QStringLiteral("talk"), InboxType::discussionSummary, InboxStatus::converted,
                                     QStringLiteral("周会"), {QStringLiteral("ai")});
        // A conclusion of blanks gets no section, while the process text gets one and keeps its
        // outer spaces. That leaves one section of the item's texts.
        item.conclusion = QStringLiteral("  ");
        item.discussionProcess = QStringLiteral(" 过程 ");
        item.sourceLabel = QString();
        item.convertedContentId = QStringLiteral("c1");
        library.repository.all.value = {item};
        DetailUnderTest detail(library, QStringLiteral("talk"));
        QCOMPARE(detail.controller.state(), PageController::State::Empty);

        library.signIn();
        QTRY_COMPARE(detail.controller.state(), PageController::State::Content);
        QCOMPARE(detail.controller.chips(), (QStringList{"讨论总结", "已转内容", "#ai"}));
        const QVariantList sections = detail.controller.sections();
        QCOMPARE(sections.size(), 1);
        QCOMPARE(sections.first().toMap().value("heading").toString(), QStringLiteral("讨论过程"));
        QCOMPARE(sections.first().toMap().value("text").toString(), QStringLiteral(" 过程 "));
        QCOMPARE(detail.controller.mainText(), QStringLiteral("查看 Content"));
        // With a linked content item the main action goes to that content; without one, further
        // down, it pushes the creation page for the inbox item.
        detail.controller.startCreating();

        // The content item was deleted: the link is gone, the status stays.
        library.repository.all.value.first().convertedContentId = std::nullopt;
        await(library.viewModel->refresh());
        QCOMPARE(detail.controller.mainText(), QStringLiteral("开始创作"));
        QCOMPARE(detail.controller.chips().at(1), QStringLiteral("已转内容"));
        detail.controller.startCreating();

        library.repository.all.value.first().status = InboxStatus::archived;
        await(library.viewModel->refresh());
        QVERIFY(!detail.controller.mainEnabled());
        // An archived item disables the main action and calling it anyway has no effect, so three
        // calls leave two entries in the trail.
        detail.controller.startCreating();
        QCOMPARE(detail.trail, (QStringList{"go:/content/c1", "push:/inbox/talk/create"}));
    }

    void theConflictCopyShowsOnlyAnObject_data()
    {
        QTest::addColumn<std::optional<QString>>("snapshot");
        QTest::addColumn<std::optional<InboxConflictCopy>>("copy");
        // A title that is null shows as a dash, just like a missing one in the next row.
        QTest::newRow("title null, summary text")
            << std::optional<QString>(QStringLiteral("{\"title\":null,\"summary\":\"远端\"}"))
            << std::optional(InboxConflictCopy{QStringLiteral("远端标题：—"), QStringLiteral("远端摘要：远端")});
        // Values needn't be strings: the number 3 is shown as the text "3".
        QTest::newRow("keys missing, a number")
            << std::optional<QString>(QStringLiteral("{\"summary\":3}"))
            << std::optional(InboxConflictCopy{QStringLiteral("远端标题：—"), QStringLiteral("远端摘要：3")});
        // A snapshot that can't be parsed, one that isn't an object and one that is absent all
        // give no copy, rather than a copy full of dashes.
        QTest::newRow("not JSON") << std::optional<QString>(QStringLiteral("{title"))
                                  << std::optional<InboxConflictCopy>();
        QTest::newRow("an array") << std::optional<QString>(QStringLiteral("[1]")) << std::optional<InboxConflictCopy>();
        QTest::newRow("none") << std::optional<QString>() << std::optional<InboxConflictCopy>();
    }

    void theConflictCopyShowsOnlyAnObject()
    {
        QFETCH(std::optional<QString>, snapshot);
        QFETCH(std::optional<InboxConflictCopy>, copy);
        QCOMPARE(InboxConflictCopy::of(snapshot), copy);
    }

    void aConflictedItemAsksForTheCloudsCopy()
    {
        LibraryUnderTest library;
        SyncRecord record = library.pendingRecord(SyncResourceType::inboxItem, SyncOperation::update);
        record.syncStatus = SyncStatus::conflict;
        record.remoteSnapshotJson = QStringLiteral("{\"title\":\"云端\",\"summary\":null}");
        library.insert(record);
        // The item takes its id from the record, because that is how the page's item and the
        // conflict are matched.
        library.repository.all.value = {inboxItemOf(record.resourceId)};
        DetailUnderTest detail(library, record.resourceId);
        // The library was built before the record and the item were put in place, so it has to be
        // refreshed to see them.
        await(library.viewModel->refresh());
        QVERIFY(detail.controller.inConflict());
        // The conflict is known as soon as the refresh ends, but the cloud's copy may arrive later
        // and has to be waited for.
        QTRY_VERIFY(detail.controller.hasRemoteCopy());
        QCOMPARE(detail.controller.remoteTitle(), QStringLiteral("远端标题：云端"));
        QCOMPARE(detail.controller.remoteSummary(), QStringLiteral("远端摘要：—"));
    }

    void archiveAndDeleteLeadBackOnlyWhenDone()
    {
        LibraryUnderTest library;
        DetailUnderTest detail(library, QStringLiteral("idea"));
        // Waits for the item, since the actions below work on the loaded one.
        QTRY_COMPARE(detail.controller.state(), PageController::State::Content);
        QSignalSpy finished(&detail.controller, &PageController::actionFinished);

        // Only the next write fails, so the archive ends with a failure and the page stays where
        // it is.
        library.repository.saved.failNext(QStringLiteral("database is locked"));
        detail.controller.archive();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(detail.trail.isEmpty());

        detail.controller.remove();
        QCOMPARE(detail.controller.confirmation()->question().title, QStringLiteral("删除条目？"));
        QCOMPARE(detail.controller.confirmation()->question().message, QStringLiteral("删除后无法恢复。"));
        // Saying no still ends the action with a signal, but writes nothing and doesn't lead back.
        detail.controller.confirmation()->finish(false);
        QTRY_COMPARE(finished.size(), 2);
        detail.controller.remove();
        detail.controller.confirmation()->finish(true);
        QTRY_COMPARE(finished.size(), 3);

        QCOMPARE(outcomesOf(finished), (QStringList{"archiveInboxItem:failed", "deleteInboxItem", "deleteInboxItem"}));
        // The failed archive is logged because the fake writes its entry before it answers. The
        // single "remove" belongs to the confirmed question, as does the single "back" below.
        QCOMPARE(library.repository.log, (QStringList{"update:idea:archived", "remove:idea"}));
        QCOMPARE(detail.trail, QStringList{"back"});
    }

    // The edit keeps what the editor does not show: status, link and timestamps.
    void anEditUpdatesTheItemWithTheEditorsFields()
    {
        LibraryUnderTest library;
        DetailUnderTest detail(library, QStringLiteral("link"));
        QTRY_COMPARE(detail.controller.state(), PageController::State::Content);
        QSignalSpy finished(&detail.controller, &PageController::actionFinished);
        detail.controller.edit();
        InboxEditorModel& editor = *detail.controller.inboxEditor()->editor();
        QCOMPARE(editor.title(), QStringLiteral("编辑素材"));
        editor.setProperty("itemTitle", QStringLiteral("新标题"));
        // The editor must accept its input before the host is finished with true; the edit then
        // goes on to the repository.
        QVERIFY(editor.submit());
        detail.controller.inboxEditor()->finish(true);
        QTRY_COMPARE(finished.size(), 1);
        // The sample item "link" is already converted, and the log shows that status written back
        // although the editor has no field for it. The empty trail shows that an edit stays on the
        // page.
        QCOMPARE(library.repository.log, QStringList{"update:link:converted"});
        QVERIFY(detail.trail.isEmpty());
    }
};

CORVADI_TEST(InboxDetailPageControllerTest)
#include "inbox_detail_page_controller_test.moc"
