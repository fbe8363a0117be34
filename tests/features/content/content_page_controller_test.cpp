/*
 * Drives the content board's controller through a real view model over a fake repository, with
 * projects, creation and sync passes supplied by callbacks the tests control. A test waits for the
 * first load, calls an action, answers the dialog that the action opens, and then checks the
 * outcome signal and the repository's log. Much of the work goes on in coroutines, so the results
 * are awaited through the event loop, while checks without waiting show what happens before a call
 * returns. The controller refers to the view model, so teardown has to start with the controller.
 */
#include "content_list_items.h"
#include "../planning/fake_planning_repositories.h"
#include "../sync/sync_fixture.h"
#include "core/utils/completer.h"
#include "core/utils/errors.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/provider/content_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Marks a selected chip with an asterisk, so one list shows labels, counts and selection: "全部 3*"
// is the selected chip for all three items.
QStringList chipLabels(const GadgetList<StageFilterChip>& chips)
{
    QStringList labels;
    for (const StageFilterChip& chip : chips.items()) {
        labels << chip.label + (chip.selected ? QStringLiteral("*") : QString());
    }
    return labels;
}

// The board's controller over the content list of a fake repository holding an idea, an item
// awaiting recording and a published one; the projects arrive when the test completes them.
struct BoardUnderTest : SyncFixture {
    BoardUnderTest()
    {
        // Filled and signed in before the view model exists, so its first load already finds a
        // user and three items.
        contents.all.value = {contentItemIn(QStringLiteral("c1"), ContentStage::idea),
                              contentItemIn(QStringLiteral("c2"), ContentStage::awaitingRecording),
                              contentItemIn(QStringLiteral("c3"), ContentStage::published)};
        signIn();
        viewModel = std::make_unique<ContentViewModel>(session, contents, sync(), changes);
        controller = std::make_unique<ContentPageController>(ContentPageController::Services{
            *viewModel,
            [this]() -> QCoro::Task<QList<Project>> {
                // Counted before the wait, so a test can see that a reload was requested while its
                // answer is still outstanding.
                ++projectReloads;
                // Suspends until the test completes the projects, which lets it look at the page
                // in between.
                co_return co_await projects->wait();
            },
            [] { return ContentEditorModel::Defaults{ContentStage::recorded, {ContentPlatform::bilibili}}; },
            ContentImportServices{parser,
                                  [this](ContentDraft draft) -> QCoro::Task<ContentIngestionResult> {
                                      // Records the draft and answers with a fixed item. The fake
                                      // repository's list does not grow, so tests recognise the
                                      // new item by the id c4.
                                      createdDrafts << draft;
                                      ContentIngestionResult result;
                                      result.content = contentItemIn(QStringLiteral("c4"), ContentStage::idea);
                                      co_return result;
                                  },
                                  clock}},
            [this]() -> QCoro::Task<> {
                ++syncPasses;
                // Read on each pass, so a test can switch failure on after the controller was
                // made. The pass has already been counted by then.
                if (syncFails) {
                    throw StateError(QStringLiteral("offline"));
                }
                // Keeps the lambda a coroutine, so the exception above is delivered to whoever
                // awaits the pass.
                co_return;
            });
    }

    ~BoardUnderTest()
    {
        // The controller holds a reference to the view model, so it goes first. The session and
        // repository are still alive while the view model is disposed, because members and base
        // are destroyed after this body.
        controller.reset();
        viewModel->dispose();
    }

    bool loaded() const
    {
        // Runs the event loop until the cards are shown. False means the wait timed out; a list
        // that ends up empty or failed does not count as loaded.
        return QTest::qWaitFor([this] { return controller->state() == PageController::State::Content; });
    }

    // Opens the blank editor and answers its projects' reload with one project; null when the
    // editor did not open.
    ContentEditorModel* openedEditor()
    {
        // Attached before the request so that no opening is missed.
        QSignalSpy opened(controller->contentEditor(), &DialogHostBase::opened);
        controller->openBlankEditor();
        Project project;
        project.id = QStringLiteral("p1");
        project.name = QStringLiteral("Vlog");
        projects->complete({project});
        // The wait counts only signals emitted while it runs, so this relies on the editor opening
        // from the event loop and not inside complete.
        return opened.wait() ? controller->contentEditor()->editor() : nullptr;
    }

    FakeContentRepository contents{changes};
    std::unique_ptr<ContentViewModel> viewModel;
    // One completer serves the whole fixture, so reloads asked for in the same test wait on the
    // same answer.
    std::unique_ptr<Completer<QList<Project>>> projects = std::make_unique<Completer<QList<Project>>>();
    int projectReloads = 0;
    int syncPasses = 0;
    bool syncFails = false;
    ContentImportParser parser{*clock};
    QList<ContentDraft> createdDrafts;
    // Declared after the members that its callbacks use, so that those exist before it and outlive
    // it.
    std::unique_ptr<ContentPageController> controller;
};

} // namespace

// The content board's controller: its body, texts, filter chips and actions.
class ContentPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    // The chips count all loaded items whatever the filter; an empty stage names itself.
    void theFilterChipsAndTheEmptyTitle()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        QCOMPARE(fixture.controller->summary(), QStringLiteral("3 条内容 · 从灵感到发布"));
        // The chip for all items comes first, then one per stage in declaration order, including
        // stages without items.
        QCOMPARE(chipLabels(*fixture.controller->filterChipModel()),
                 (QStringList{"全部 3*", "Idea 1", "待录制 1", "已录制 0", "剪辑中 0", "待发布 0", "已发布 1", "放弃 0"}));
        QCOMPARE(fixture.controller->emptyTitle(), QStringLiteral("还没有内容"));

        fixture.controller->chooseFilter(int(ContentStage::recorded));
        // The list still holds three items; a filter without matches is enough for the empty
        // state.
        QCOMPARE(fixture.controller->state(), PageController::State::Empty);
        QCOMPARE(fixture.controller->emptyTitle(), QStringLiteral("没有已录制的内容"));
        // Index 3 is the recorded stage: the chip for all items is 0, the idea 1 and awaiting
        // recording 2. Its count stays 0 and only the selection moves.
        QCOMPARE(chipLabels(*fixture.controller->filterChipModel()).at(3), QStringLiteral("已录制 0*"));
        QCOMPARE(chipLabels(*fixture.controller->filterChipModel()).at(0), QStringLiteral("全部 3"));

        fixture.controller->chooseFilter(int(ContentStage::published));
        QCOMPARE(fixture.controller->cards().size(), 1);
        // A value of the chip type that stands for no filter, not a stage.
        fixture.controller->chooseFilter(StageFilterChip::allStages);
        QCOMPARE(fixture.controller->cards().size(), 3);
    }

    // The cards stand in rows of the page's column count, in their order; a filter re-forms them.
    void cardsStandInRowsOfTheColumns()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        const auto rowIds = [&fixture] {
            QStringList ids;
            for (const ContentCardRow& row : fixture.controller->cardRowModel()->items()) {
                // A row's id joins the ids of its cards with a space, so it shows both the
                // grouping and the order.
                ids << row.id;
            }
            return ids;
        };
        // Before a column count is set, each card has a row of its own.
        QCOMPARE(rowIds(), (QStringList{"c1", "c2", "c3"}));
        fixture.controller->setColumns(2);
        // Three cards in two columns fill one row and leave c3 alone in the second.
        QCOMPARE(rowIds(), (QStringList{"c1 c2", "c3"}));
        // The column count of 2 stays in force; the single match makes one short row.
        fixture.controller->chooseFilter(int(ContentStage::published));
        QCOMPARE(rowIds(), QStringList{"c3"});
    }

    // Cards are kept between loads; an item that changed gets its card made again.
    void aReloadRemakesTheCardOfAChangedItem()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        // Leaves c1 as the only card, so the first card checked below is the one that changes.
        fixture.controller->chooseFilter(int(ContentStage::idea));
        // The id stays the same, so a card kept by id alone would still show the old title.
        fixture.contents.all.value[0].title = QStringLiteral("改过的标题");
        // Drops c2, which the filter hides at this point. Its absence shows only once all stages
        // are chosen again.
        fixture.contents.all.value.removeAt(1);
        fixture.viewModel->reload();
        QTRY_COMPARE(fixture.controller->cards().constFirst().item.title, QStringLiteral("改过的标题"));
        fixture.controller->chooseFilter(StageFilterChip::allStages);
        QStringList ids;
        for (const ContentCard& card : fixture.controller->cards()) {
            ids << card.id;
        }
        QCOMPARE(ids, (QStringList{"c1", "c3"}));
    }

    void aFailedLoadShowsTheErrorCard()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        // Set after the first load has finished, so the failure hits the reload and not that load.
        fixture.contents.all.failNext(QStringLiteral("database is locked"));
        fixture.viewModel->reload();
        QTRY_COMPARE(fixture.controller->state(), PageController::State::Failure);
    }

    // Stage changes, deletes and creation run through the list; a failure reaches the page as the
    // one notice, never the failure's own text.
    void actionsReportTheirOutcome()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        QSignalSpy finished(fixture.controller.get(), &ContentPageController::actionFinished);

        // Meant for the next write only; the later delete and create succeed.
        fixture.contents.saved.failNext(QStringLiteral("Content item no longer exists."));
        fixture.controller->moveToStage(QStringLiteral("c1"), int(ContentStage::editing));
        QTRY_COMPARE(finished.size(), 1);
        // Taking the signal out empties the spy, so each step below waits for a count of one
        // again.
        auto outcome = finished.takeFirst().constFirst().value<ActionOutcome>();
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.failureText, QStringLiteral("操作未完成，请重试。"));

        fixture.controller->deleteContent(QStringLiteral("c2"));
        // The question is already open when deleteContent returns, so it can be answered at once.
        fixture.controller->confirmation()->finish(true);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished.takeFirst().constFirst().value<ActionOutcome>().succeeded);

        ContentEditorModel* editor = fixture.openedEditor();
        QVERIFY(editor);
        editor->setTitle(QStringLiteral("Hook"));
        QVERIFY(editor->submit());
        // A successful submit only prepares the draft; closing the editor with true is what leads
        // to the create.
        fixture.controller->contentEditor()->finish(true);
        QTRY_COMPARE(finished.size(), 1);
        // The failed stage change is listed as well: the log holds what was asked of the
        // repository, not what succeeded.
        QCOMPARE(fixture.contents.log,
                 (QStringList{"setStage:c1:editing", "remove:c2", "create:Hook"}));
    }

    void theDeleteQuestionNamesTheItem()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        // The controller is given an id and looks up the title, "Item c3", for the question.
        QCOMPARE(fixture.controller->deleteQuestion(QStringLiteral("c3")),
                 QStringLiteral("“Item c3”将从本地 Pipeline 中删除。"));
    }

    // A delete asks about that item first and deletes only what the user confirmed; the page is
    // busy while it asks.
    void aDeleteAsksFirst()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        QSignalSpy finished(fixture.controller.get(), &ContentPageController::actionFinished);
        ConfirmationHost& confirmation = *fixture.controller->confirmation();
        QSignalSpy asked(&confirmation, &DialogHostBase::opened);

        fixture.controller->deleteContent(QStringLiteral("c3"));
        // Checked without waiting, so the question has to open before deleteContent returns.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(confirmation.question(),
                 Confirmation::deletion(QStringLiteral("删除内容？"), QStringLiteral("“Item c3”将从本地 Pipeline 中删除。")));
        QVERIFY(fixture.controller->isBusy());
        confirmation.finish(false);
        QTRY_COMPARE(finished.size(), 1);
        // Declining is not a failure: the action ends with a succeeded outcome, and the empty log
        // shows that nothing was deleted.
        QVERIFY(finished.constFirst().constFirst().value<ActionOutcome>().succeeded);
        QVERIFY(fixture.contents.log.isEmpty());
        QVERIFY(!fixture.controller->isBusy());

        fixture.controller->deleteContent(QStringLiteral("c3"));
        confirmation.finish(true);
        // The spy was not cleared, so this counts the declined delete and the confirmed one.
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(fixture.contents.log, QStringList{"remove:c3"});
    }

    // The editor opens with the reloaded projects and the defaults, after the reload only; the
    // page is busy from the request until the editor closed.
    void theBlankEditorWaitsForTheProjects()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        QSignalSpy opened(fixture.controller->contentEditor(), &DialogHostBase::opened);
        QSignalSpy finished(fixture.controller.get(), &ContentPageController::actionFinished);
        fixture.controller->openBlankEditor();
        // The reload is requested before openBlankEditor returns, but its answer is outstanding,
        // so the editor is not open yet.
        QCOMPARE(fixture.projectReloads, 1);
        QVERIFY(opened.isEmpty());
        QVERIFY(fixture.controller->isBusy());

        Project project;
        project.id = QStringLiteral("p1");
        project.name = QStringLiteral("Vlog");
        fixture.projects->complete({project});
        QTRY_COMPARE(opened.size(), 1);
        ContentEditorModel& editor = *fixture.controller->contentEditor()->editor();
        // One option more than the single project handed in.
        QCOMPARE(editor.projectOptions().size(), 2);
        // The recorded stage here and bilibili below come from the fixture's defaults callback,
        // not from the editor's built-in values.
        QCOMPARE(editor.stage(), ContentStage::recorded);
        editor.setTitle(QStringLiteral("Hook"));
        QVERIFY(editor.submit());
        QCOMPARE(editor.draft().input.platform, ContentPlatform::bilibili);

        // The draft is valid and submitted, yet closing with false discards it, so the log stays
        // empty.
        fixture.controller->contentEditor()->finish(false);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!fixture.controller->isBusy());
        QVERIFY(fixture.contents.log.isEmpty());
    }

    // What keeps a dialog of the running action open reaches the page as an outcome with its
    // sentence; the action goes on, and ends once with its own outcome.
    void problemsInAnOpenDialogReachThePage()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        QSignalSpy finished(fixture.controller.get(), &ContentPageController::actionFinished);
        // Lists each signal so far as "action:text", which shows both which action spoke and what
        // it said.
        const auto failureTexts = [&finished] {
            QStringList texts;
            for (const QList<QVariant>& arguments : finished) {
                const auto outcome = arguments.constFirst().value<ActionOutcome>();
                texts << outcome.action + QStringLiteral(":") + outcome.failureText;
            }
            return texts;
        };

        ContentEditorModel* editor = fixture.openedEditor();
        QVERIFY(editor);
        editor->setTitle(QStringLiteral("Hook"));
        // The fixture's defaults select bilibili alone, so this toggle leaves no platform.
        editor->togglePlatform(int(ContentPlatform::bilibili));
        QVERIFY(!editor->submit());
        QCOMPARE(failureTexts(), QStringList{"openBlankEditor:至少选择一个目标平台。"});
        QVERIFY(fixture.controller->isBusy());
        fixture.controller->contentEditor()->finish(false);
        // The closing outcome of the first action has to arrive before the spy is cleared, or it
        // would be counted with the second action.
        QTRY_VERIFY(!fixture.controller->isBusy());
        finished.clear();

        fixture.controller->createFromScript();
        // Blank text is refused before any projects are requested, so the paste stays open and the
        // action keeps running.
        QVERIFY(!fixture.controller->contentImport()->submitPaste(QStringLiteral("  ")));
        QCOMPARE(failureTexts(), QStringList{"createFromScript:请先粘贴稿件。"});
        QVERIFY(fixture.controller->isBusy());
        fixture.controller->contentImport()->cancelPaste();
        // The problem sentence is the first signal and the end of the cancelled action the second.
        // The cancel itself counts as succeeded.
        QTRY_COMPARE(finished.size(), 2);
        QVERIFY(finished.constLast().constFirst().value<ActionOutcome>().succeeded);
    }

    // A refresh runs a sync pass, then reloads the list, also after a failed pass.
    void aRefreshReloadsAfterAFailedPassToo()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        fixture.syncFails = true;
        // Taken after the first load, so a higher count later can come only from the refresh.
        const int loadsBefore = fixture.contents.all.calls;
        fixture.controller->refresh();
        QTRY_VERIFY(!fixture.controller->isRefreshing());
        QCOMPARE(fixture.syncPasses, 1);
        QVERIFY(fixture.contents.all.calls > loadsBefore);
        // The failed pass does not replace the cards with the error state, since the list itself
        // loaded.
        QCOMPARE(fixture.controller->state(), PageController::State::Content);
    }

    // The pasted text is previewed with the reloaded projects; a created item is opened after the
    // list was reloaded, and a cancelled paste reloads nothing.
    void creatingFromAScriptOpensTheNewItem()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        ContentImportHost& host = *fixture.controller->contentImport();
        QSignalSpy opened(&host, &ContentImportHost::previewOpened);
        QSignalSpy created(fixture.controller.get(), &ContentPageController::contentCreated);
        QSignalSpy finished(fixture.controller.get(), &PageController::actionFinished);

        fixture.controller->createFromScript();
        host.cancelPaste();
        QTRY_COMPARE(finished.size(), 1);
        // The projects are requested only once a text was accepted, so a cancelled paste asks for
        // none.
        QCOMPARE(fixture.projectReloads, 0);

        fixture.controller->createFromScript();
        // The labelled first line becomes the draft's title, which is checked at the end.
        QVERIFY(host.submitPaste(QStringLiteral("标题：早起\n口播稿：第一段")));
        QTRY_COMPARE(fixture.projectReloads, 1);
        // An empty project list is a valid answer, and the preview still opens.
        fixture.projects->complete({});
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(!host.previewModel()->merging());
        // Taken once the preview is open, so only loads caused by the confirmation are counted.
        const int loadsBefore = fixture.contents.all.calls;
        host.previewModel()->confirm();
        QTRY_COMPARE(created.size(), 1);
        QCOMPARE(created.constFirst().constFirst().toString(), QStringLiteral("c4"));
        QCOMPARE(fixture.createdDrafts.size(), 1);
        QCOMPARE(fixture.createdDrafts.constFirst().title, QStringLiteral("早起"));
        // Not awaited: the reload has to be counted by the time the created signal has been seen.
        QVERIFY(fixture.contents.all.calls > loadsBefore);
    }

    void aPageGoneBeforeTheProjectsOpensNothing()
    {
        BoardUnderTest fixture;
        QVERIFY(fixture.loaded());
        fixture.controller->openBlankEditor();
        // Destroys the controller while its opener is still suspended on the projects, which
        // belong to the fixture and live on.
        fixture.controller.reset();
        fixture.projects->complete({});
        // The waiting opener resumes before this reload ends, and finds its page gone.
        await(fixture.viewModel->refresh());
        // One request was made and no second one followed. Getting here also means that the
        // resumed opener ended without needing its page.
        QCOMPARE(fixture.projectReloads, 1);
    }
};

CORVADI_TEST(ContentPageControllerTest)
#include "content_page_controller_test.moc"
