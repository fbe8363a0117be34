/*
 * Drives the import screens as a user would, with keys and clicks in a real window, and reads what
 * the host answers. A test first asks the host for a paste or a preview and holds on to the
 * pending answer, then waits for the dialog to open, acts on items found by name and takes the
 * result. The fixture behind the host gathers reported problems and created drafts, which shows
 * what a refused or cancelled step left undone. Each test ends by checking that QML gave no
 * warnings.
 */
#include "content_import_fixture.h"
#include "support/coroutine_runner.h"
#include "support/next_frame.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

namespace {

// The import flow in a window of the given width, over the fixture's host.
struct FlowUnderTest {
    // A constructor cannot report failure to a test, so the outcome goes into loaded, which the
    // tests verify before anything else. The width is a parameter because the flow is tried in
    // narrow and wide windows as well.
    explicit FlowUnderTest(int width = 900)
    {
        // This has to come before the load: importHost is a required property, and the window
        // cannot be created without a value for it.
        harness.engine().setInitialProperties(
            {{"importHost", QVariant::fromValue(fixture.host.get())}, {"width", width}});
        // A load that fails skips show() and leaves loaded false.
        loaded = harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                required property ContentImportHost importHost
                height: 800
                ContentImportFlow { anchors.fill: parent; host: importHost }
            })") && harness.show();
    }

    // Gives null while the item has not been made, which theScreensAreMadeByTheFirstRequest uses
    // to see that no screen exists yet.
    QQuickItem* item(const char* name) const { return harness.find<QQuickItem>(QString::fromLatin1(name)); }
    // False for a hidden item and for a missing one alike, so a negated check does not tell the
    // two apart.
    bool shows(const char* name) const { return item(name) && item(name)->isVisible(); }
    // The dialog has to exist already, so ask after a request to the host has made the screens.
    bool isOpen(const char* name) const { return harness.find<QObject>(QString::fromLatin1(name))->property("opened").toBool(); }
    // Clicks an item inside the preview once laid out, scrolling the page to it first.
    void clickInPreview(const char* name) const
    {
        QQuickItem* target = item(name);
        // A failed check returns from this helper alone: the calling test is marked as failed but
        // runs on.
        QVERIFY(target);
        QQuickItem* scroller = item("importScroller");
        // Positions are right once a frame has been laid out, so the target is not measured before
        // that.
        await(nextFrame(*harness.window()));
        // Mapping to the scroller's first child gives the place within the scrolled content, which
        // does not depend on how far the page is scrolled now.
        const qreal top = target->mapToItem(scroller->childItems().constFirst(), QPointF()).y();
        // Leaves 100 pixels above the target and never scrolls above the start: a top of 640
        // scrolls to 540, a top of 60 to 0.
        scroller->setProperty("contentY", qMax(0.0, top - 100));
        // The scroll needs a frame of its own, so that the click lands where the target now is.
        await(nextFrame(*harness.window()));
        click(target);
    }

    // The fixture is declared before the harness and so destroyed after it: the QML goes away
    // while the host it uses still exists.
    ImportHostFixture fixture;
    QmlHarness harness;
    bool loaded = false;
};

} // namespace

class ContentImportPageTest : public QObject {
    Q_OBJECT

private slots:
    void thePasteDialogRefusesBlankText()
    {
        FlowUnderTest flow;
        QVERIFY(flow.loaded);
        Started<std::optional<QString>> pasting(flow.fixture.host->pasteText());
        QTRY_VERIFY(flow.isOpen("contentPasteDialog"));
        QTRY_VERIFY(flow.item("pasteManuscriptInput")->hasActiveFocus());
        typeText(flow.harness.window(), QStringLiteral("   "));
        click(flow.item("dialogPrimary"));
        QTRY_COMPARE(flow.fixture.problems, QStringList{QStringLiteral("请先粘贴稿件。")});
        // The refusal keeps the dialog open and the three typed spaces in it, and the request goes
        // on waiting.
        QVERIFY(flow.isOpen("contentPasteDialog"));

        // The click on the button came in between, so the input is given the focus again before
        // more is typed.
        flow.item("pasteManuscriptInput")->forceActiveFocus();
        typeText(flow.harness.window(), QStringLiteral("标题：早起"));
        click(flow.item("dialogPrimary"));
        // The spaces from the first attempt lead the answer: blank text is refused, but accepted
        // text is not trimmed.
        QCOMPARE(pasting.result(), std::optional(QStringLiteral("   标题：早起")));
        QTRY_VERIFY(!flow.isOpen("contentPasteDialog"));
        QVERIFY_NO_QML_WARNINGS(flow.harness);
    }

    // The screens are made by the host's first request, which opens them; later requests reach the
    // made screens themselves, and the paste dialog opens empty each time.
    void theScreensAreMadeByTheFirstRequest()
    {
        FlowUnderTest flow;
        QVERIFY(flow.loaded);
        QVERIFY(!flow.item("contentPasteDialog"));
        QVERIFY(!flow.item("contentImportPreview"));

        // The first round makes the screens and the second reuses them. The text typed before
        // Escape would show up in the second round if opening did not empty the input.
        for (int request = 0; request < 2; ++request) {
            Started<std::optional<QString>> pasting(flow.fixture.host->pasteText());
            QTRY_VERIFY(flow.isOpen("contentPasteDialog"));
            QCOMPARE(flow.item("pasteManuscriptInput")->property("text").toString(), QString());
            QTRY_VERIFY(flow.item("pasteManuscriptInput")->hasActiveFocus());
            typeText(flow.harness.window(), QStringLiteral("标题：早起"));
            QTest::keyClick(flow.harness.window(), Qt::Key_Escape);
            // Escape counts as an answer: the waiting request ends with no text, whatever had been
            // typed.
            QCOMPARE(pasting.result(), std::nullopt);
            QTRY_VERIFY(!flow.isOpen("contentPasteDialog"));
        }

        Started<std::optional<ContentImportOutcome>> previewing(
            flow.fixture.host->preview(parsedManuscript(), twoProjects(), std::nullopt));
        QTRY_VERIFY(flow.isOpen("contentImportPreview"));
        QTest::keyClick(flow.harness.window(), Qt::Key_Escape);
        QCOMPARE(previewing.result(), std::nullopt);
        QVERIFY_NO_QML_WARNINGS(flow.harness);
    }

    void thePreviewCreatesFromACheckedForm()
    {
        FlowUnderTest flow;
        QVERIFY(flow.loaded);
        Started<std::optional<ContentImportOutcome>> previewing(
            flow.fixture.host->preview(parsedManuscript(), twoProjects(), std::nullopt));
        QTRY_VERIFY(flow.isOpen("contentImportPreview"));
        // Without an existing item the form offers type and platforms and has neither the merge
        // note nor per-field choices. No regenerate function was passed, so that button is missing
        // too.
        QVERIFY(flow.shows("importContentType"));
        QVERIFY(flow.shows("importPlatform_0"));
        QVERIFY(!flow.shows("mergeKeepsPlatforms"));
        QVERIFY(!flow.shows("hookChoice"));
        QVERIFY(flow.shows("importHints"));
        QVERIFY(!flow.shows("regenerateButton"));

        // 121 characters cannot be typed; spaces alone stop the confirm.
        QQuickItem* title = flow.item("importTitleField");
        title->setProperty("text", QString());
        title->forceActiveFocus();
        typeText(flow.harness.window(), QString(121, u'a'));
        QCOMPARE(title->property("text").toString().size(), 120);
        // Setting the property puts in the spaces without any typing.
        title->setProperty("text", QStringLiteral("   "));
        click(flow.item("confirmImport"));
        // A blank title is marked at its field and not reported as a problem, which is why the
        // list checked further down holds the platform message alone.
        QCOMPARE(title->property("errorText").toString(), QStringLiteral("请输入标题"));
        QVERIFY(flow.fixture.createdDrafts.isEmpty());

        title->setProperty("text", QStringLiteral("早起实验"));
        // This takes away the one platform that was chosen, so the title is now good and the
        // missing platform is what stops the confirm.
        flow.clickInPreview("importPlatform_0");
        click(flow.item("confirmImport"));
        QTRY_COMPARE(flow.fixture.problems, QStringList{QStringLiteral("至少选择一个目标平台。")});
        QVERIFY(flow.fixture.createdDrafts.isEmpty());

        flow.clickInPreview("importPlatform_1");
        click(flow.item("confirmImport"));
        const std::optional<ContentImportOutcome> outcome = previewing.result();
        QVERIFY(outcome && outcome->result);
        // Confirm was pressed three times; the two refused attempts created nothing.
        QCOMPARE(flow.fixture.createdDrafts.size(), 1);
        QCOMPARE(flow.fixture.createdDrafts[0].title, QStringLiteral("早起实验"));
        QCOMPARE(flow.fixture.createdDrafts[0].targetPlatforms, QList{ContentPlatform::xiaohongshu});
        QTRY_VERIFY(!flow.isOpen("contentImportPreview"));
        QVERIFY_NO_QML_WARNINGS(flow.harness);
    }

    void thePreviewMergesTheChosenAndEditedFields()
    {
        FlowUnderTest flow(600);
        QVERIFY(flow.loaded);
        Started<std::optional<ContentImportOutcome>> previewing(
            flow.fixture.host->preview(parsedManuscript(), twoProjects(), existingItem()));
        QTRY_VERIFY(flow.isOpen("contentImportPreview"));
        QVERIFY(flow.shows("mergeKeepsPlatforms"));
        QVERIFY(!flow.shows("importContentType"));
        QVERIFY(!flow.shows("importPlatform_0"));
        QVERIFY(!flow.shows("importProject"));
        // The imported hook and script differ from the item's, so each asks which one to use. The
        // title is no conflict and has no choice to show.
        QVERIFY(flow.shows("hookChoice"));
        QVERIFY(flow.shows("scriptChoice"));
        QVERIFY(!flow.shows("titleChoice"));

        // The script takes the import; the subtitle, no conflict, is edited.
        QQuickItem* useImported = descendantItem(flow.item("scriptChoice"), QStringLiteral("segment_imported"));
        // The choice is made by keyboard: Space presses the segment that has the focus.
        useImported->forceActiveFocus();
        QTest::keyClick(flow.harness.window(), Qt::Key_Space);
        QVERIFY(flow.fixture.host->previewModel()->scriptField()->usesImported());
        QQuickItem* subtitle = flow.item("importSubtitleField");
        subtitle->forceActiveFocus();
        // Typing is enough for the merge to take the subtitle; no choice is made for it.
        typeText(flow.harness.window(), QStringLiteral("之二"));

        click(flow.item("confirmImport"));
        const std::optional<ContentImportOutcome> outcome = previewing.result();
        // A merge hands the merged draft back to the caller and creates nothing, so result stays
        // empty.
        QVERIFY(outcome && outcome->mergedDraft && !outcome->result);
        QCOMPARE(outcome->mergedDraft->script, parsedManuscript().draft.script);
        // The hook's question was left unanswered, which keeps the item's text.
        QCOMPARE(outcome->mergedDraft->hook, existingItem().hook);
        QCOMPARE(outcome->mergedDraft->subtitle, std::optional(QStringLiteral("之二")));
        QVERIFY(flow.fixture.createdDrafts.isEmpty());
        QVERIFY_NO_QML_WARNINGS(flow.harness);
    }

    void theBackArrowLeavesWithoutAnOutcome()
    {
        FlowUnderTest flow(1300);
        QVERIFY(flow.loaded);
        // The regenerate function holds this by reference, so it is declared before the preview
        // that may call it.
        ScriptedAnswers<ContentDraft> answers;
        Started<std::optional<ContentImportOutcome>> previewing(flow.fixture.host->preview(
            parsedManuscript(), {}, std::nullopt, [&](ContentDraft, QString) { return answers.answer(); }));
        QTRY_VERIFY(flow.isOpen("contentImportPreview"));
        // The button is there because this preview was given a regenerate function.
        QVERIFY(flow.shows("regenerateButton"));
        flow.clickInPreview("regenerateButton");
        QTRY_VERIFY(flow.isOpen("regenerationDialog"));
        // Escape closes the dialog on top and leaves the preview below it open, so it takes the
        // back arrow to end the request.
        QTest::keyClick(flow.harness.window(), Qt::Key_Escape);
        QTRY_VERIFY(!flow.isOpen("regenerationDialog"));
        QVERIFY(flow.isOpen("contentImportPreview"));
        click(flow.item("appBarBack"));
        QCOMPARE(previewing.result(), std::nullopt);
        QTRY_VERIFY(!flow.isOpen("contentImportPreview"));
        QVERIFY(flow.fixture.createdDrafts.isEmpty());
        QVERIFY_NO_QML_WARNINGS(flow.harness);
    }
};

CORVADI_TEST(ContentImportPageTest)
#include "content_import_page_test.moc"

