/*
 * Drives the inbox conversion page through a window with key presses and clicks, and checks what
 * it shows, where the router ends up and what the page controller holds. A ConversionWindow opens
 * the inbox, registers a fake model and pushes the page; the model's answers are scripted before
 * the step that uses them. Most results arrive asynchronously, so the tests wait with the QTRY
 * macros before they touch an item or read the controller. Tests on the unconverted item begin at
 * the setup, those on the item in conversion at its editor with three revisions.
 */
#include "app.h"
#include "core/feedback/ostrel_notice.h"
#include "core/platform/clock.h"
#include "core/platform/engine_bootstrap.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "features/ai/window_ai_providers.h"
#include "features/dashboard/signed_in_window.h"
#include "features/inbox/conversion/presentation/inbox_conversion_page_controller.h"
#include "support/fake_ai_provider.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace {

// The first draft and the revision both get this same answer, so the tests tell revisions apart by
// the number of chips and not by their texts.
const QString draftAnswer = QStringLiteral(R"({"title":"第二集的节奏","script":"先给结论。","topics":["剪辑"]})");
// The seed's reference, still unconverted.
const QString unconvertedItem = QStringLiteral("0195e4c2-1b0a-7500-8000-000000000003");
// The seed's discussion summary half-way through its conversion: V3, a manual edit, is current.
const QString itemInConversion = QStringLiteral("0195e4c2-1b0a-7500-8000-000000000002");

// The creator-week window over the material library, then an item's conversion page; with the fake
// model as the default provider unless a test says otherwise.
struct ConversionWindow {
    bool openWindow(int width)
    {
        if (!window.open(width)) {
            return false;
        }
        window.router().go(QStringLiteral("/inbox"));
        return true;
    }

    // Pushes the page on top of the inbox list, then waits until its controller exists and has
    // finished loading. Returns false when the wait times out, so callers wrap it in QVERIFY.
    bool openPage(const QString& inboxId)
    {
        window.router().push(AppRoutes::inboxConversion(inboxId));
        return QTest::qWaitFor([this] { return controller() && !controller()->isLoading(); });
    }

    // The order matters: the services are reached through the window's engine, so the window opens
    // first, and the model is registered before the page is pushed, so the page loads with a
    // provider already there.
    bool open(int width, const QString& inboxId = unconvertedItem)
    {
        if (!openWindow(width)) {
            return false;
        }
        window_ai_providers::addFakeModel(services(), model);
        return openPage(inboxId);
    }

    // Looks the controller up afresh on each call, since navigation changes the top of the inbox
    // branch. Gives null while there is no shell, while the branch has no top entry, or when that
    // entry belongs to another page; openPage relies on this while it polls.
    InboxConversionPageController* controller()
    {
        RouteEntry* top = window.router().shell() ? window.router().shell()->branch(ShellBranch::Inbox).top() : nullptr;
        return top ? qobject_cast<InboxConversionPageController*>(top->controller()) : nullptr;
    }

    ServiceRegistry& services() { return AppBootstrap::of(&window.harness().engine()).services(); }
    const NoticeQueue& notices() { return EngineBootstrap::of(&window.harness().engine()).notices(); }
    QQuickWindow* quickWindow() { return window.harness().window(); }
    // A null result is how the tests see that something is not shown. Visible does not mean inside
    // the viewport: a chip scrolled out of its view is still found.
    QQuickItem* item(const char* name) const { return window.visibleItem(QString::fromLatin1(name)); }
    QList<QQuickItem*> items(const char* name) { return window.harness().visibleItems(QString::fromLatin1(name)); }
    // Where the visible item of that name stands in the window.
    QRectF placeOf(const char* name) const { return placeOf(item(name)); }

    // Scene coordinates make items with different parents comparable. The item must not be null,
    // so wait for it before asking for its place.
    static QRectF placeOf(const QQuickItem* shown)
    {
        return shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
    }

    SignedInWindow window;
    FakeAiProvider model{std::make_shared<SystemClock>()};
};

// Needs no pointer position, so it also reaches a button that a click would miss. It takes the
// focus away from whatever had it, and the button must already be visible.
void press(ConversionWindow& page, const char* button)
{
    page.item(button)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(page.quickWindow(), Qt::Key_Space);
}

// The end is the content's height less the view's: content of 1400 in a view of 900 gives a
// contentY of 500. Meant for content taller than its view, as a shorter one would give a negative
// position.
void scrollToEnd(QQuickItem* scroller)
{
    scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
}

} // namespace

// Every test slot builds its own ConversionWindow, so scripted answers, notices and revisions do
// not carry over from one test or data row to the next.
class InboxConversionPageTest : public QObject {
    Q_OBJECT

private slots:
    // Draft V1, a revision by the feedback's Enter, then the confirm opens the new item; the buttons
    // below the fold are pressed by the keyboard.
    void anItemBecomesContentThroughItsRevisions()
    {
        ConversionWindow page;
        // One answer for each step that asks the model: the first for the generated draft, the
        // second for the revision.
        page.model.script(FakeAiProvider::completion(draftAnswer));
        page.model.script(FakeAiProvider::completion(draftAnswer));
        QVERIFY(page.open(1300));
        QTRY_VERIFY(page.item("inboxConversionSetup"));
        press(page, "inboxConversionGenerate");
        QTRY_VERIFY(page.item("inboxConversionEditor"));
        QCOMPARE(page.controller()->revisionChips().size(), 1);
        page.item("inboxConversionFeedback")->forceActiveFocus();
        typeText(page.quickWindow(), QStringLiteral("更短"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Return);
        // The second chip shows that the revision was stored; only then is the empty feedback a
        // sign of success. After a failed step the text stays in the field.
        QTRY_COMPARE(page.controller()->revisionChips().size(), 2);
        QCOMPARE(page.controller()->feedback(), QString());
        press(page, "inboxConversionConfirm");
        // Only the prefix can be compared, because the id of the content item is made by the
        // confirm itself.
        QTRY_VERIFY(page.window.router().location().startsWith(QStringLiteral("/content/")));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // An older revision restored from the keyboard, then the conversion given up by pointer, which
    // leaves for the item's page.
    void aRestoreThenACancelLeavesForTheItem()
    {
        ConversionWindow page;
        page.model.script(FakeAiProvider::completion(draftAnswer));
        page.model.script(FakeAiProvider::completion(draftAnswer));
        QVERIFY(page.open(900));
        QTRY_VERIFY(page.item("inboxConversionSetup"));
        press(page, "inboxConversionGenerate");
        QTRY_VERIFY(page.item("inboxConversionFeedback"));
        // Set through the controller because this test is about the Revise button; typing and
        // Enter are covered by the test above.
        page.controller()->setFeedback(QStringLiteral("更短"));
        press(page, "inboxConversionRevise");
        QTRY_COMPARE(page.controller()->revisionChips().size(), 2);
        // Both chips share this name. The wait for isHistorical proves that the one pressed is not
        // the current revision.
        press(page, "inboxConversionRevision");
        QTRY_VERIFY(page.controller()->isHistorical());
        press(page, "inboxConversionRestore");
        // Restoring does not drop the newer revision: it appends a copy as a third one, which
        // becomes the current one, so the page is no longer historical.
        QTRY_COMPARE(page.controller()->revisionChips().size(), 3);
        QVERIFY(!page.controller()->isHistorical());
        // Cancel asks first; the conversion is given up through the primary button of the dialog.
        click(page.item("inboxConversionCancel"));
        QTRY_VERIFY(page.item("dialogPrimary"));
        click(page.item("dialogPrimary"));
        QTRY_COMPARE(page.window.router().location(), AppRoutes::inboxDetail(unconvertedItem));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // The seeded conversion opens where it was left, without asking the AI. From 800 px the source
    // card scrolls in its own column; narrower it scrolls above the editor. The bar stays below
    // both, its buttons beside the feedback from 720 px of bar, below it in equal widths narrower.
    void theWorkspaceFollowsTheWidthWithTheBarPinned_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("apart");
        QTest::addColumn<bool>("buttonsBelow");
        // 600 lies below both limits, while 900 and 1300 lie above the 800 px one and leave the
        // bar at least its 720 px.
        QTest::newRow("600") << 600 << false << true;
        QTest::newRow("900") << 900 << true << false;
        QTest::newRow("1300") << 1300 << true << false;
    }

    void theWorkspaceFollowsTheWidthWithTheBarPinned()
    {
        QFETCH(int, width);
        QFETCH(bool, apart);
        QFETCH(bool, buttonsBelow);
        ConversionWindow page;
        QVERIFY(page.open(width, itemInConversion));
        QTRY_VERIFY(page.item("inboxConversionEditor"));
        // The model is registered and could answer, so zero requests means that the three
        // revisions came from the store.
        QCOMPARE(page.model.requests().size(), 0);
        QCOMPARE(page.items("inboxConversionRevision").size(), 3);
        QCOMPARE(page.controller()->revisionChips().constLast().toMap().value("label").toString(),
                 QStringLiteral("V3 · 当前"));

        QQuickItem* editorScroller = page.item("inboxConversionEditorScroller");
        const QRectF editorColumn = ConversionWindow::placeOf(editorScroller);
        // The source card's own scroller exists only in the wide layout. In the narrow one the
        // card has to sit inside the editor's scroller, which the next check covers.
        QCOMPARE(bool(page.item("inboxConversionSourceScroller")), apart);
        QCOMPARE(editorScroller->isAncestorOf(page.item("inboxConversionSource")), !apart);
        if (apart) {
            // The source column keeps one width at 900 and at 1300; the editor gets what the
            // window gains.
            QCOMPARE(page.item("inboxConversionSource")->width(), 330.0);
            QVERIFY(page.placeOf("inboxConversionSourceScroller").right() <= editorColumn.left());
        }

        const QRectF bar = page.placeOf("inboxConversionBottomBar");
        QVERIFY(editorColumn.bottom() <= bar.top());
        QVERIFY(bar.bottom() <= page.quickWindow()->height());
        // The bar's rectangle was taken before this scroll. Finding it unchanged afterwards shows
        // that the bar is not part of the scrolled content.
        scrollToEnd(editorScroller);
        QCOMPARE(page.placeOf("inboxConversionBottomBar"), bar);

        const QRectF field = page.placeOf("inboxConversionFeedback");
        const QRectF revise = page.placeOf("inboxConversionRevise");
        const QRectF confirm = page.placeOf("inboxConversionConfirm");
        QCOMPARE(revise.top() >= field.bottom(), buttonsBelow);
        // Below the field, the two buttons span it exactly: Revise starts at its left edge and
        // Confirm ends at its right edge.
        if (buttonsBelow) {
            QCOMPARE(revise.width(), confirm.width());
            QCOMPARE(revise.left(), field.left());
            QCOMPARE(confirm.right(), field.right());
        } else {
            QVERIFY(field.right() < revise.left());
            QVERIFY(confirm.right() <= bar.right());
        }
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // A platform chip at the editor's end is out of view until the editor scrolls; pressed then, it
    // is what the saved version takes.
    void aPressBelowTheFoldReachesItsTarget()
    {
        ConversionWindow page;
        QVERIFY(page.open(900, itemInConversion));
        QTRY_VERIFY(page.item("inboxConversionEditor"));
        QQuickItem* scroller = page.item("inboxConversionEditorScroller");
        QQuickItem* douyin = page.items("inboxConversionEditorPlatform").constFirst();
        QVERIFY(douyin->property("checked").toBool());
        // The precondition of the test: the chip starts wholly below the view. Without it the
        // scroll would prove nothing.
        QVERIFY(ConversionWindow::placeOf(douyin).top() > ConversionWindow::placeOf(scroller).bottom());
        scrollToEnd(scroller);
        // The whole chip has to be inside the view before the click, as a pointer press goes to a
        // position and not to an item.
        QTRY_VERIFY(ConversionWindow::placeOf(scroller).contains(ConversionWindow::placeOf(douyin)));
        click(douyin);
        QTRY_VERIFY(!douyin->property("checked").toBool());

        // The chip is out of view again when the version is saved, so its choice must survive the
        // scrolling. Saving adds a fourth revision to the three seeded ones.
        scroller->setProperty("contentY", 0);
        click(page.item("inboxConversionSave"));
        QTRY_COMPARE(page.controller()->revisionChips().size(), 4);
        // The first platform of the draft belongs to the first chip, the one switched off above.
        const QVariantList platforms = page.controller()->draft().value(QStringLiteral("platforms")).toList();
        QVERIFY(!platforms.constFirst().toMap().value(QStringLiteral("selected")).toBool());
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // Without a provider that has a key, the setup offers only the way to the AI settings.
    void withoutAUsableProviderTheSetupLeadsToTheSettings()
    {
        ConversionWindow page;
        // Not open(), which would register the fake model. The key is forgotten before the page is
        // pushed, so the page already loads without a usable provider.
        QVERIFY(page.openWindow(1300));
        window_ai_providers::forgetTheDefaultKey(page.services());
        QVERIFY(page.openPage(unconvertedItem));
        QTRY_VERIFY(page.item("inboxConversionSettings"));
        QVERIFY(!page.item("inboxConversionProvider"));
        QVERIFY(!page.item("inboxConversionGenerate"));
        click(page.item("inboxConversionSettings"));
        QTRY_COMPARE(page.window.router().location(), AppRoutes::aiSettings);
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // A step the model refuses shows the failure as a problem notice; the page keeps its state,
    // the feedback typed included.
    void aFailedStepShowsItsNoticeAndKeepsThePage_data()
    {
        QTest::addColumn<bool>("revising");
        QTest::newRow("Draft V1") << false;
        QTest::newRow("revision") << true;
    }

    void aFailedStepShowsItsNoticeAndKeepsThePage()
    {
        QFETCH(bool, revising);
        ConversionWindow page;
        if (revising) {
            // Answers are used in the order they were scripted, so when revising the first draft
            // succeeds and the 401 meets the revision.
            page.model.script(FakeAiProvider::completion(draftAnswer));
        }
        page.model.script(FakeAiProvider::error(401, QStringLiteral("invalid key")));
        QVERIFY(page.open(900));
        QTRY_VERIFY(page.item("inboxConversionGenerate"));
        click(page.item("inboxConversionGenerate"));
        if (revising) {
            QTRY_VERIFY(page.item("inboxConversionFeedback"));
            click(page.item("inboxConversionFeedback"));
            typeText(page.quickWindow(), QStringLiteral("更短"));
            QTest::keyClick(page.quickWindow(), Qt::Key_Return);
        }
        QTRY_COMPARE(page.notices().message(), QStringLiteral("API Key 无效或无权访问该模型。"));
        QVERIFY(page.notices().problem());
        // A failed first draft leaves no session behind, while a failed revision leaves the
        // session with V1 as its only revision.
        QCOMPARE(page.controller()->hasSession(), revising);
        if (revising) {
            QCOMPARE(page.item("inboxConversionFeedback")->property("text").toString(), QStringLiteral("更短"));
            QCOMPARE(page.controller()->revisionChips().size(), 1);
        } else {
            QVERIFY(page.item("inboxConversionGenerate"));
        }
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // Tab runs from the revision chips through the feedback to the buttons the viewed revision
    // offers.
    void tabRunsThroughTheBar_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<QStringList>("stops");
        const QString chip = QStringLiteral("inboxConversionRevision");
        // Three chips and the feedback come first in both rows. The current revision then offers
        // two buttons, six stops in all; an older one offers only Restore, five in all.
        const QStringList chips{chip, chip, chip, QStringLiteral("inboxConversionFeedback")};
        QTest::newRow("current") << false
                                 << chips + QStringList{"inboxConversionRevise", "inboxConversionConfirm"};
        QTest::newRow("older") << true << chips + QStringList{"inboxConversionRestore"};
    }

    void tabRunsThroughTheBar()
    {
        QFETCH(bool, older);
        QFETCH(QStringList, stops);
        ConversionWindow page;
        QVERIFY(page.open(900, itemInConversion));
        QTRY_COMPARE(page.items("inboxConversionRevision").size(), 3);
        if (older) {
            click(page.items("inboxConversionRevision").constFirst());
            QTRY_VERIFY(page.controller()->isHistorical());
        }
        // The focus is put on the first chip explicitly, so the run starts from the same place
        // whether or not a chip was clicked before.
        page.items("inboxConversionRevision").constFirst()->forceActiveFocus(Qt::TabFocusReason);
        QStringList reached{page.quickWindow()->activeFocusItem()->objectName()};
        // The list starts with the focused chip, so six stops take five Tabs and five stops take
        // four. Stopping at the expected length keeps Tab from running past the bar.
        while (reached.size() < stops.size()) {
            QTest::keyClick(page.quickWindow(), Qt::Key_Tab);
            reached << page.quickWindow()->activeFocusItem()->objectName();
        }
        QCOMPARE(reached, stops);
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }
};

CORVADI_TEST(InboxConversionPageTest)
#include "inbox_conversion_page_test.moc"
