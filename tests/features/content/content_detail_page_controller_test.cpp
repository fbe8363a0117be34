/*
 * Drives ContentDetailPageController through the objects of the page fixture: filling the form,
 * saving it, importing a script and starting a recording. Actions finish asynchronously and report
 * through actionFinished, so PageUnderTest records that signal and run waits for it before a test
 * checks anything. The fakes record the saves, the windows opened and the routes called, and can
 * hold back, fail or refuse an answer. A test sets such behaviour up before it starts the action
 * that meets it.
 */
#include "content_detail_page_fixture.h"
#include "core/utils/errors.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/presentation/content_topics_text.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Page = ContentDetailPageController;
using Objects = ContentDetailPageObjects;

// The page with its notices and finished actions recorded.
struct PageUnderTest : Objects {
    using Objects::Objects;

    // Runs an action of the page to its end.
    void run(void (Page::*action)())
    {
        // The count is taken before the action starts, so run can be used again in the same test.
        // The wait lets the event loop turn until exactly one more outcome has arrived.
        const qsizetype before = finished.count();
        (controller.*action)();
        QTRY_COMPARE(finished.count(), before + 1);
    }

    // The notices of the finished actions, a problem marked.
    QStringList noticeTexts() const
    {
        // An outcome may carry both texts, and then the problem comes first. An outcome with
        // neither adds nothing, so an empty list means that the actions ended silently.
        QStringList texts;
        for (const QList<QVariant>& arguments : finished) {
            const auto outcome = arguments.at(0).value<ActionOutcome>();
            if (!outcome.failureText.isEmpty()) {
                texts << QStringLiteral("problem:") + outcome.failureText;
            }
            if (!outcome.successText.isEmpty()) {
                texts << outcome.successText;
            }
        }
        return texts;
    }

    // The base class is built before this member, so the controller already exists when the spy
    // connects to it, and the spy is destroyed first.
    QSignalSpy finished{&controller, &PageController::actionFinished};
};

RecordingReturn recordingReturn(bool stageChanged, int completed, std::optional<RecordingStageNote> note, bool failed)
{
    return {.stageChanged = stageChanged, .completedTaskCount = completed, .stageNote = note,
            .taskCompletionFailed = failed};
}

} // namespace

// Qt requires this macro at global scope, so it stands after the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<RecordingStageNote>)

// The content detail page's logic: its form, saving and recording.
class ContentDetailPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void topicsTextSplitsAndJoins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("topics");
        // Four separators in one text: a mark after a space splits a from b, the full-width comma
        // splits off c and the line break d.
        QTest::newRow("marks, commas and line breaks")
            << QStringLiteral("#a #b，c\nd") << QStringList{"a", "b", "c", "d"};
        // A space alone does not separate topics; here the comma does.
        QTest::newRow("two words without a mark stay one topic")
            << QStringLiteral("two words, #x") << QStringList{"two words", "x"};
        // Empty pieces are dropped but duplicates are kept, so parse does not make topics unique.
        QTest::newRow("empty pieces and duplicates")
            << QStringLiteral(" , #a,,#a ") << QStringList{"a", "a"};
        QTest::newRow("a mark after an ideographic space") << QStringLiteral("#甲\u3000#乙") << QStringList{"甲", "乙"};
    }

    void topicsTextSplitsAndJoins()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, topics);
        QCOMPARE(content_topics_text::parse(text), topics);
        // Format writes one style, a mark before each topic and a space between, whichever
        // separators the user typed.
        QCOMPARE(content_topics_text::format({"a", "b"}), QStringLiteral("#a #b"));
    }

    void theFormIsFilledOncePerItem()
    {
        PageUnderTest page;
        ContentDetailForm& form = *page.controller.form();
        // The form can be checked at once because the item is already loaded when the page object
        // is ready.
        QCOMPARE(page.controller.state(), Page::State::Content);
        QCOMPARE(form.title(), QStringLiteral("Kyoto"));
        QCOMPARE(form.topics(), QStringLiteral("#a #b"));
        QCOMPARE(form.stage(), ContentStage::awaitingRecording);
        QCOMPARE(form.projectIdText(), QStringLiteral("p1"));
        QCOMPARE(form.stageFieldKey(), QStringLiteral("content-stage-awaiting_recording"));
        QCOMPARE(form.plannedRecordDateText(), QStringLiteral("2025-03-07"));
        QCOMPARE(form.projectChoices().size(), 3);
        QCOMPARE(page.controller.source().typeLabel, QStringLiteral("粘贴导入"));
        QCOMPARE(page.controller.source().rawText, QStringLiteral("标题：Kyoto"));

        // A reload of the same item keeps what the user typed.
        form.setTitle(QStringLiteral("Osaka"));
        // The title and the stage now differ from the stored item, so a reload that filled the
        // form again would undo both.
        form.chooseStage(int(ContentStage::editing));
        // The form must not take 99 as its type; it still reads shortVideo after the reload.
        form.chooseType(99);
        await(page.viewModel.load());
        QCOMPARE(form.title(), QStringLiteral("Osaka"));
        QCOMPARE(form.stage(), ContentStage::editing);
        QCOMPARE(form.contentType(), ContentType::shortVideo);

        form.clearPlannedRecordDate();
        QCOMPARE(form.plannedRecordDateText(), ContentDetailForm::noDateText);
        // With no planned day the text shows its placeholder, while the picker still needs a day
        // to open on and gets 3 March 2025.
        QCOMPARE(form.plannedRecordPickerDate(), QStringLiteral("2025-03-03"));
        // A day long before the picker's starting day is accepted.
        form.pickPlannedRecordDate(QStringLiteral("2019-12-31"));
        QCOMPARE(form.plannedRecordDateText(), QStringLiteral("2019-12-31"));
    }

    // Loading until the item first loads, a failure when it cannot be; a retry syncs, then loads
    // the item again.
    void theStateFollowsTheItemsLoad()
    {
        PageUnderTest page;
        // With no item to return, the load ends and the state becomes Failure instead of staying
        // at Loading.
        page.contents.byId.value.reset();
        await(page.viewModel.load());
        QCOMPARE(page.controller.state(), Page::State::Failure);

        page.contents.byId.value = Objects::sampleItem(QStringLiteral("Kyoto"));
        // The next read now waits until complete is called, which keeps the Loading state in place
        // long enough to be seen. This must come before refresh, which triggers that read.
        auto held = page.contents.byId.holdNext();
        page.controller.refresh();
        QTRY_COMPARE(page.controller.state(), Page::State::Loading);
        // The sync has already been called while the read is still held, which shows the order:
        // sync first, then load.
        QCOMPARE(page.calls, QStringList{"sync"});
        held->complete(Objects::sampleItem(QStringLiteral("Kyoto")));
        QTRY_COMPARE(page.controller.state(), Page::State::Content);
        // The refresh may end a little after the state changes, so both are waited for.
        QTRY_VERIFY(!page.controller.isRefreshing());
        QCOMPARE(page.controller.form()->title(), QStringLiteral("Kyoto"));

        // Loaded once, the item stays while it loads again.
        auto again = page.contents.byId.holdNext();
        page.controller.refresh();
        // Waiting for the view model to be loading makes the next check meaningful: the state is
        // Content during the reload, not just before it.
        QTRY_VERIFY(page.viewModel.isLoading());
        QCOMPARE(page.controller.state(), Page::State::Content);
        again->complete(Objects::sampleItem(QStringLiteral("Kyoto")));
        QTRY_VERIFY(!page.controller.isRefreshing());
    }

    void savingSendsTheFormWithTheStoredPublications()
    {
        PageUnderTest page;
        ContentDetailForm& form = *page.controller.form();
        form.setTopics(QStringLiteral("#x #y，z"));
        form.setHook(QStringLiteral("  hook  "));
        // An empty id means no project and is saved as an absent value, not as an empty string.
        form.chooseProject(QString());
        page.run(&Page::save);

        QCOMPARE(page.contents.assets.size(), 1);
        const ContentAssetInput& saved = page.contents.assets.first();
        QCOMPARE(saved.topics, (QStringList{"x", "y", "z"}));
        // Raw texts: the repository trims them.
        QCOMPARE(saved.hook, std::optional<QString>(QStringLiteral("  hook  ")));
        QCOMPARE(saved.projectId, std::nullopt);
        QCOMPARE(saved.plannedRecordDate, std::optional<QDate>(QDate(2025, 3, 7)));
        // The test never touches the publications, so the one saved here, with its link, comes
        // from the stored item.
        QCOMPARE(saved.publications.size(), 1);
        QCOMPARE(saved.publications.first().platform, ContentPlatform::douyin);
        QCOMPARE(saved.publications.first().originalUrl, std::optional<QString>(QStringLiteral("https://example.com/v/1")));
        // The lists that show the item follow the save's announcement.
        QVERIFY(page.calls.isEmpty());
        // Exactly one announcement for each save, so the lists do not load twice.
        QCOMPARE(page.announcementsOf(contentDataKind), 1);
        QCOMPARE(page.noticeTexts(), QStringList{Page::savedNotice});
    }

    // The import merges into the stored item: an empty field takes the import, a filled one keeps
    // its value, unsaved edits of the form give way to the merged draft, and the result is saved.
    void aMergedImportFillsTheFormAndSaves()
    {
        PageUnderTest page;
        // This edit must be lost: the merge starts from the stored item, and the saved notes are
        // checked to be empty below.
        page.controller.form()->setNotes(QStringLiteral("unsaved"));
        ContentImportHost& host = *page.controller.contentImport();
        QSignalSpy opened(&host, &ContentImportHost::previewOpened);
        // The action is not started through run because it stays open while the paste and the
        // preview wait for the user. It finishes only after confirm.
        page.controller.importScript();
        QVERIFY(host.submitPaste(QStringLiteral("# Osaka\n\n## Hook\n新的开头\n\n## 口播稿\n新的口播稿")));
        QTRY_COMPARE(opened.count(), 1);
        // The item already exists, so the preview works in merging mode instead of creating a new
        // item.
        QVERIFY(host.previewModel()->merging());
        host.previewModel()->confirm();
        QTRY_COMPARE(page.finished.count(), 1);

        QCOMPARE(page.contents.assets.size(), 1);
        const ContentAssetInput& saved = page.contents.assets.first();
        // The stored title is filled, so it wins over the imported heading "Osaka".
        QCOMPARE(saved.title, QStringLiteral("Kyoto"));
        // The stored hook was empty, so the imported text goes in.
        QCOMPARE(saved.hook, std::optional<QString>(QStringLiteral("新的开头")));
        // The stored script is kept to the letter, with its outer spaces; the imported one is
        // ignored.
        QCOMPARE(saved.script, std::optional<QString>(QStringLiteral("  第一句。\n\n第二句。  ")));
        // The notes are present but empty: neither the unsaved edit nor an absent value.
        QCOMPARE(saved.notes, std::optional<QString>(QString()));
        QCOMPARE(page.noticeTexts(), QStringList{Page::savedNotice});
    }

    // Cancelling the paste dialog or leaving the preview writes nothing.
    void anImportLeftWritesNothing()
    {
        PageUnderTest page;
        ContentImportHost& host = *page.controller.contentImport();
        QSignalSpy opened(&host, &ContentImportHost::previewOpened);
        page.controller.importScript();
        host.cancelPaste();
        // Cancelling still finishes the action, so a caller waiting for its end is not left
        // hanging.
        QTRY_COMPARE(page.finished.count(), 1);

        // The second import uses the same host, so cancelling the first must leave it ready for
        // another paste.
        page.controller.importScript();
        QVERIFY(host.submitPaste(QStringLiteral("新的口播稿")));
        QTRY_COMPARE(opened.count(), 1);
        host.leavePreview();
        QTRY_COMPARE(page.finished.count(), 2);
        QVERIFY(page.contents.assets.isEmpty());
        QVERIFY(page.noticeTexts().isEmpty());
    }

    void aSaveThatCannotGoThrough_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("withPublications");
        // Either the word "link", which puts a bad link into the form, or the message with which
        // the repository refuses the save. Empty means that neither happens.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("notices");
        // Save attempts that reach the repository. A refused attempt counts too, so the last two
        // rows expect 1, while the checks of the page itself stop the others at 0.
        QTest::addColumn<int>("saves");
        // No notice is expected, because the problem is shown as the title's own error in the
        // form.
        QTest::newRow("blank title") << QStringLiteral("  ") << true << QString() << QStringList() << 0;
        QTest::newRow("a link that is no web address")
            << QStringLiteral("Kyoto") << true << QStringLiteral("link") << QStringList() << 0;
        QTest::newRow("no platform") << QStringLiteral("Kyoto") << false << QString()
                                     << QStringList{"problem:" + Page::noPlatformNotice} << 0;
        // This message is recognised and gets a notice of its own; the next row shows that other
        // failures share a general one.
        QTest::newRow("tasks in another project")
            << QStringLiteral("Kyoto") << true
            << QStringLiteral("Move or detach the linked tasks before changing the project.")
            << QStringList{"problem:" + Page::foreignTasksNotice} << 1;
        QTest::newRow("any other failure") << QStringLiteral("Kyoto") << true << QStringLiteral("title too long")
                                           << QStringList{"problem:" + Page::saveFailedNotice} << 1;
    }

    void aSaveThatCannotGoThrough()
    {
        QFETCH(QString, title);
        QFETCH(bool, withPublications);
        QFETCH(QString, failure);
        QFETCH(QStringList, notices);
        QFETCH(int, saves);
        PageUnderTest page;
        if (!withPublications) {
            // Douyin holds a link: switching it off asks first.
            page.controller.publications()->editor(ContentPlatform::douyin).switchOff();
            // Answers the question with yes. The platform is switched off only after that, so the
            // test waits until no publication is left.
            page.controller.confirmation()->finish(true);
            QTRY_VERIFY(page.controller.publications()->inputs().isEmpty());
        }
        if (failure == QStringLiteral("link")) {
            // A javascript address is no web address, so the save stops before the repository is
            // asked and without a notice.
            page.controller.publications()->editor(ContentPlatform::douyin).setLink(QStringLiteral("javascript:alert(1)"));
        } else if (!failure.isEmpty()) {
            page.contents.saved.failNext(failure);
        }
        page.controller.form()->setTitle(title);
        page.run(&Page::save);
        QCOMPARE(page.contents.assets.size(), saves);
        QCOMPARE(page.noticeTexts(), notices);
        QCOMPARE(page.controller.form()->titleError(),
                 title.trimmed().isEmpty() ? ContentDetailForm::titleRequiredMessage : QString());
        // Nothing was stored, so no other list may be told to reload.
        QCOMPARE(page.announcementsOf(contentDataKind), 0);
        // The form keeps its values.
        QCOMPARE(page.controller.form()->title(), title);
    }

    void recordingWithoutAScriptSavesNothing()
    {
        PageUnderTest page;
        // A line break and an ideographic space also count as blank. The title is valid, so it is
        // the script alone that stops the recording, and it does so before the save.
        page.controller.form()->setScript(QStringLiteral(" \n\u3000 "));
        page.run(&Page::startRecording);
        QCOMPARE(page.noticeTexts(), QStringList{"problem:" + Page::noScriptNotice});
        QVERIFY(page.contents.assets.isEmpty());
    }

    void recordingOpensTheFloatingWindow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("windowTitle");
        QTest::newRow("trimmed title") << QStringLiteral("  Kyoto ") << QStringLiteral("Kyoto");
        QTest::newRow("blank title falls back") << QString() << QStringLiteral("提词器");
    }

    void recordingOpensTheFloatingWindow()
    {
        QFETCH(QString, title);
        QFETCH(QString, windowTitle);
        // The title goes into the sample item, so the form starts with it and needs no edit.
        PageUnderTest page(title);
        page.run(&Page::startRecording);
        // The blank row ends here and its window title is not compared. The fallback itself is
        // checked on a form of its own in theTeleprompterTitleFallsBackWhenBlank.
        if (title.trimmed().isEmpty()) {
            // The title check of the save stops it first.
            QVERIFY(page.window.opened.isEmpty());
            return;
        }
        // Starting a recording saves the item first, here exactly once.
        QCOMPARE(page.contents.assets.size(), 1);
        QCOMPARE(page.window.opened.size(), 1);
        const RecordingSessionInput& opened = page.window.opened.first();
        QCOMPARE(opened.contentId, Objects::contentId);
        QCOMPARE(opened.contentTitle, windowTitle);
        // The script as typed, not trimmed.
        QCOMPARE(opened.scriptSnapshot, Objects::sampleItem(title).script.value());
        // Saved without the confirmation.
        QCOMPARE(page.noticeTexts(), QStringList{Page::windowOpenedNotice});
        QVERIFY(page.window.isOpen());

        page.controller.closeTeleprompter();
        // Closing goes through the event loop, so the window is not expected to be shut right
        // after the call.
        QTRY_VERIFY(!page.window.isOpen());
    }

    void theTeleprompterTitleFallsBackWhenBlank()
    {
        // A bare form is enough here. Through the page a blank title would stop at the save and
        // never reach the teleprompter.
        ContentDetailForm form(QDate(2025, 3, 3));
        form.setTitle(QStringLiteral(" \t"));
        QCOMPARE(form.teleprompterTitle(), QStringLiteral("提词器"));
    }

    void theFloatingWindowCannotOpen_data()
    {
        QTest::addColumn<bool>("hasPreferences");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no defaults") << false << QString() << Page::preferencesMissingNotice;
        // The window's own refusal text reaches the user unchanged, so the same constant appears
        // as refusal and as notice.
        QTest::newRow("refused") << true << TeleprompterWindowService::unsupportedMessage
                                 << TeleprompterWindowService::unsupportedMessage;
    }

    void theFloatingWindowCannotOpen()
    {
        QFETCH(bool, hasPreferences);
        QFETCH(QString, refusal);
        QFETCH(QString, notice);
        PageUnderTest page;
        if (!hasPreferences) {
            // Without preferences the recording has no defaults to open the window with, and the
            // page must say so instead of opening it.
            page.preferences.reset();
        }
        if (!refusal.isEmpty()) {
            page.window.refusal = refusal;
        }
        page.run(&Page::startRecording);
        // A single entry: the problem replaces the notice that the window was opened.
        QCOMPARE(page.noticeTexts(), QStringList{"problem:" + notice});
        QVERIFY(page.window.opened.isEmpty());
    }

    void recordingInTheRouteWithoutAFloatingWindow_data()
    {
        // What the recording route hands back when it closes. An invalid variant stands for a
        // route left without a result.
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("closed without a result") << QVariant() << QStringList() << false;
        QTest::newRow("nothing changed")
            << QVariant::fromValue(recordingReturn(false, 0, std::nullopt, false)) << QStringList() << false;
        // Completed tasks alone are enough for a reload, even though the stage did not change.
        // There is no notice, since nothing went wrong.
        QTest::newRow("tasks completed") << QVariant::fromValue(recordingReturn(false, 2, std::nullopt, false))
                                         << QStringList() << true;
        // The note about the stage and the failed tasks are joined into one problem text, not
        // reported as two notices.
        QTest::newRow("beyond recording and failed tasks")
            << QVariant::fromValue(recordingReturn(false, 0, RecordingStageNote::alreadyBeyondRecording, true))
            << QStringList{QStringLiteral("problem:内容已经位于录制之后，没有回退状态。录制任务完成失败，请稍后在内容详情重试。")}
            << true;
        // A notice does not imply a reload: the abandoned item was not changed, so it is only
        // explained.
        QTest::newRow("abandoned")
            << QVariant::fromValue(recordingReturn(false, 0, RecordingStageNote::abandoned, false))
            << QStringList{QStringLiteral("problem:已放弃的内容不会自动恢复。")} << false;
    }

    void recordingInTheRouteWithoutAFloatingWindow()
    {
        QFETCH(QVariant, result);
        QFETCH(QStringList, notices);
        QFETCH(bool, reloads);
        PageUnderTest page;
        // Without support for a floating window the page opens the recording route instead, and
        // the fake answers with the result of the table row.
        page.window.supported = false;
        page.recordingResult = result;
        // The form says idea while the stored item will say recorded, so the stage in the form at
        // the end tells whether the recording's result was taken over.
        page.controller.form()->chooseStage(int(ContentStage::idea));
        ContentItem recorded = Objects::sampleItem(QStringLiteral("Kyoto"));
        recorded.stage = ContentStage::recorded;
        page.contents.byId.value = recorded;
        // Loads made while the page was set up are left out of the count by comparing with this
        // number.
        const int loadsBefore = page.contents.byId.calls;

        page.run(&Page::startRecording);
        QVERIFY(page.window.opened.isEmpty());
        // The route is opened once and carries the id of the content.
        QCOMPARE(page.calls, QStringList{"open:/content/c1/record"});
        QCOMPARE(page.noticeTexts(), notices);
        // The save before the recording reloads the item once; a recording that changed it, again.
        QTRY_COMPARE(page.contents.byId.calls, loadsBefore + (reloads ? 2 : 1));
        // Only the stage comes back into the form.
        QCOMPARE(page.controller.form()->stage(), reloads ? ContentStage::recorded : ContentStage::idea);
    }

    void aPageGoneWhileSavingStopsSilently()
    {
        PageUnderTest page;
        // A second page on the same view model and fakes, held by a pointer so that the test can
        // destroy it in the middle of a save.
        auto gone = std::make_unique<Page>(
            Page::Services{page.viewModel, page.window, {}, {}, {page.parser, {}, page.clock}},
            page.clock);
        QSignalSpy finished(gone.get(), &PageController::actionFinished);
        // The answer to the save must be held before save is called; otherwise the save could
        // finish before the page is gone.
        auto held = page.contents.saved.holdNext();
        gone->save();
        gone.reset();
        // The held answer arrives after the page was destroyed, so whatever continues from here
        // must not touch the page.
        held->complete(Objects::sampleItem(QStringLiteral("Kyoto")));
        // Waiting until the answer was delivered gives the next check its value: a count of zero
        // before that would prove nothing.
        QTRY_COMPARE(page.contents.saved.answered, 1);
        QCOMPARE(finished.count(), 0);
    }
};

CORVADI_TEST(ContentDetailPageControllerTest)
#include "content_detail_page_controller_test.moc"
