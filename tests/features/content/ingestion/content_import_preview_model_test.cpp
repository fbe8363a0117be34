/*
 * Exercises the preview's model and the host that hands out its answers, with no window involved.
 * OpenPreview asks the host for a preview and keeps the pending outcome, while a test edits
 * fields, uses the pickers and confirms through the model. Confirming ends a new import with a
 * creation result and a merge with a merged draft; a refusal or failure leaves the outcome pending
 * so that the user can go on. Scripted answers let a test hold or fail a creation or regeneration
 * halfway. The host tests cover what becomes of a request that is replaced, cancelled or left
 * waiting when the host goes.
 */
#include "content_import_fixture.h"
#include "core/utils/errors.h"
#include "core/view_model/choice.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Field = ContentImportField;

// A host's preview opened on the manuscript, waiting for its outcome.
struct OpenPreview {
    // The request starts here, so the model can be used as soon as the object exists. Passing an
    // item makes it a merge, passing none a creation, and without a regenerate function the
    // preview cannot regenerate.
    explicit OpenPreview(std::optional<ContentItem> existing = std::nullopt,
                         ContentImportPreviewModel::Regenerate regenerate = {})
        : outcome(fixture.host->preview(parsedManuscript(), twoProjects(), std::move(existing), std::move(regenerate)))
    {
    }

    // Asks the host each time, so it follows whichever preview the host has at that moment.
    ContentImportPreviewModel& editor() const { return *fixture.host->previewModel(); }
    ContentImportFieldEditor& field(Field name) const { return *editor().field(name); }

    // The order of these two matters: outcome is initialised with a call on the fixture's host,
    // and it is destroyed before the fixture.
    ImportHostFixture fixture;
    Started<std::optional<ContentImportOutcome>> outcome;
};

} // namespace

class ContentImportPreviewModelTest : public QObject {
    Q_OBJECT

private slots:
    void creatingShowsTheDraftAndTakesEveryField()
    {
        OpenPreview preview;
        ContentImportPreviewModel& editor = preview.editor();
        QVERIFY(!editor.merging());
        QCOMPARE(editor.pageTitle(), QStringLiteral("从稿件创建 · Preview"));
        QCOMPARE(editor.confirmText(), QStringLiteral("创建 Content"));
        QCOMPARE(editor.hints(), parsedManuscript().issues);
        QCOMPARE(preview.field(Field::title).text(), QStringLiteral("早起的第一小时"));
        // The field shows empty text when the manuscript has no subtitle; the editor has no
        // separate state for a missing value.
        QCOMPARE(preview.field(Field::subtitle).text(), QString());
        // Topics are edited as one text, joined by a comma and a space, and split again when the
        // draft is built.
        QCOMPARE(preview.field(Field::topics).text(), QStringLiteral("效率, 早起"));
        QCOMPARE(editor.rawSourceText(), parsedManuscript().draft.origin.rawSourceText.value());
        // With no item there is nothing to keep, so all ten fields are taken and the loop below
        // finds no choice on any of them.
        QCOMPARE(editor.useImported().size(), 10);
        for (const Field name : allContentImportFields) {
            QVERIFY(!preview.field(name).offersChoice());
        }
        // Two projects and, in front of them, the entry for no project at all: 2 + 1 = 3.
        QCOMPARE(editor.projectChoices().size(), 3);
        QCOMPARE(editor.projectChoices().constFirst().value<Choice>().label, QStringLiteral("不关联项目"));
        QCOMPARE(editor.recordDateText(), QStringLiteral("选择计划录制日期"));
        // The picker gets a day to open on even though none is chosen. Once a day is picked it
        // opens on that one, as thePickersShapeTheDraft shows.
        QCOMPARE(editor.recordDatePickerStart(), QStringLiteral("2024-05-02"));
    }

    void thePickersShapeTheDraft()
    {
        OpenPreview preview;
        ContentImportPreviewModel& editor = preview.editor();
        editor.chooseContentType(int(ContentType::imageText));
        editor.chooseStage(int(ContentStage::awaitingRecording));
        // 99 is no stage. It is ignored, so the stage chosen before it stays.
        editor.chooseStage(99);
        editor.selectProject(QStringLiteral("p2"));
        // The list starts as douyin, the manuscript's platform. Adding bilibili, removing douyin
        // and adding xiaohongshu leaves bilibili and xiaohongshu, in the order they were added.
        editor.togglePlatform(int(ContentPlatform::bilibili));
        editor.togglePlatform(int(ContentPlatform::douyin));
        editor.togglePlatform(int(ContentPlatform::xiaohongshu));
        editor.pickRecordDate(QStringLiteral("2024-05-09"));
        // A text that is no date changes nothing: the day picked before it stays, in the label and
        // in the draft.
        editor.pickRecordDate(QStringLiteral("not a day"));
        QCOMPARE(editor.recordDateText(), QStringLiteral("计划录制：2024-05-09"));
        QCOMPARE(editor.recordDatePickerStart(), QStringLiteral("2024-05-09"));

        ContentDraft draft = editor.currentDraft();
        QCOMPARE(draft.contentType, ContentType::imageText);
        QCOMPARE(draft.initialStage, ContentStage::awaitingRecording);
        QCOMPARE(draft.projectId, std::optional(QStringLiteral("p2")));
        QCOMPARE(draft.targetPlatforms, (QList{ContentPlatform::bilibili, ContentPlatform::xiaohongshu}));
        QCOMPARE(draft.plannedRecordDate, std::optional(QDate(2024, 5, 9)));
        // The pickers leave the origin alone, so the draft still carries the manuscript's source
        // and request id.
        QCOMPARE(draft.origin, parsedManuscript().draft.origin);

        // An empty id stands for the entry without a project and gives no value, not an empty
        // project id.
        editor.selectProject(QString());
        QCOMPARE(editor.currentDraft().projectId, std::nullopt);
    }

    // Texts go on exactly as typed; the topics field is split at every separator.
    void theDraftTakesTheFieldsAsTyped()
    {
        OpenPreview preview;
        preview.field(Field::title).edit(QStringLiteral("  新标题 "));
        preview.field(Field::hook).edit(QString());
        // Mixes both widths of comma and semicolon, a line break and a wide space. The second 效率
        // is dropped, and the hash sign that stands alone before 习惯 makes no topic of its own.
        preview.field(Field::topics).edit(QStringLiteral("#效率，#早起;成长\n效率\u3000 # 习惯；"));
        const ContentDraft draft = preview.editor().currentDraft();
        QCOMPARE(draft.title, QStringLiteral("  新标题 "));
        // A cleared field goes on as empty text, not as an absent one. The same holds for the
        // subtitle, which was shown empty and never edited.
        QCOMPARE(draft.hook, std::optional(QString()));
        QCOMPARE(draft.subtitle, std::optional(QString()));
        QCOMPARE(draft.script, parsedManuscript().draft.script);
        QCOMPARE(draft.topics, (QStringList{"效率", "早起", "成长", "习惯"}));
    }

    void confirmStopsAtABlankTitleOrNoPlatform_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("dropPlatform");
        QTest::addColumn<QString>("titleError");
        QTest::addColumn<QStringList>("problems");
        // A title of ordinary and wide spaces is blank. The error belongs to the field, so nothing
        // is added to the reported problems.
        QTest::newRow("blank title") << QStringLiteral(" \u3000 ") << false << QStringLiteral("请输入标题") << QStringList();
        // The title is checked first and stops the confirm, so the missing platform is not
        // mentioned in the same attempt.
        QTest::newRow("blank title, no platform") << QString() << true << QStringLiteral("请输入标题") << QStringList();
        QTest::newRow("no platform") << QStringLiteral("标题") << true << QString()
                                     << QStringList{QStringLiteral("至少选择一个目标平台。")};
    }

    void confirmStopsAtABlankTitleOrNoPlatform()
    {
        QFETCH(QString, title);
        QFETCH(bool, dropPlatform);
        QFETCH(QString, titleError);
        QFETCH(QStringList, problems);
        OpenPreview preview;
        preview.field(Field::title).edit(title);
        if (dropPlatform) {
            // The manuscript's draft has douyin alone, so toggling it leaves no platform.
            preview.editor().togglePlatform(int(ContentPlatform::douyin));
        }
        // The confirmation itself finishes normally when it refuses; the reason is found in the
        // title error or among the problems.
        await(preview.editor().confirmation());
        QCOMPARE(preview.editor().titleError(), titleError);
        QCOMPARE(preview.fixture.problems, problems);
        QVERIFY(preview.fixture.createdDrafts.isEmpty());
        // The preview is still waiting, so the user can correct the form and confirm again.
        QVERIFY(!preview.outcome.done());
    }

    // A failure keeps the page and its edits; the retry carries the same request id, so a creation
    // that had in fact succeeded is returned rather than repeated.
    void aFailedCreationIsRetriedWithTheSameRequestId()
    {
        OpenPreview preview;
        ContentImportPreviewModel& editor = preview.editor();
        preview.field(Field::title).edit(QStringLiteral("改过的标题"));
        // The hold has to be set before confirming. It stops the creation halfway, which is the
        // one moment when the saving state can be seen.
        auto held = preview.fixture.creation.holdNext();
        Started<void> first(editor.confirmation());
        QVERIFY(editor.saving());
        QVERIFY(!editor.actionsEnabled());
        QCOMPARE(editor.confirmText(), QStringLiteral("处理中"));
        held->fail(StateError(QStringLiteral("database is locked")));
        // The failure does not come out of the confirmation: it is caught there and turned into a
        // reported problem. That text is a general one, and the database's message is not in it.
        first.result();
        QVERIFY(!editor.saving());
        QCOMPARE(preview.fixture.problems, QStringList{QStringLiteral("创建失败，请检查输入后重试。")});
        QCOMPARE(preview.field(Field::title).text(), QStringLiteral("改过的标题"));
        QVERIFY(!preview.outcome.done());

        // Nothing is held this time, so the creation answers at once and ends the preview.
        await(editor.confirmation());
        const std::optional<ContentImportOutcome> outcome = preview.outcome.result();
        QVERIFY(outcome && outcome->result && !outcome->mergedDraft);
        QCOMPARE(outcome->result->content.id, QStringLiteral("created-1"));
        // The fixture records the failed attempt too, which makes it possible to compare the
        // request ids of both.
        QCOMPARE(preview.fixture.createdDrafts.size(), 2);
        QCOMPARE(preview.fixture.createdDrafts[1].origin.sourceRequestId,
                 preview.fixture.createdDrafts[0].origin.sourceRequestId);
        QCOMPARE(preview.fixture.createdDrafts[1].title, QStringLiteral("改过的标题"));
    }

    void leavingWhileSavingReportsNothingMore()
    {
        OpenPreview preview;
        QSignalSpy closed(preview.fixture.host.get(), &ContentImportHost::previewClosed);
        // Keeps the creation unanswered, so the preview can be left while it is still saving.
        auto held = preview.fixture.creation.holdNext();
        Started<void> saving(preview.editor().confirmation());
        preview.fixture.host->leavePreview();
        // Leaving answers at once with none and does not wait for the creation.
        QCOMPARE(preview.outcome.result(), std::nullopt);
        // The answer arrives after the preview is gone. The confirmation still has to run to its
        // end, without closing or answering a second time.
        held->complete(ContentIngestionResult{});
        // Waiting for the confirmation comes before the count, or a late second signal would be
        // missed.
        saving.result();
        QCOMPARE(closed.size(), 1);
    }

    // Blank in the item and filled by the import: taken without a choice. Filled differently on
    // both sides: a choice, set to keep the item's value.
    void mergingStartsFromTheDefaultsAndAsksOnConflicts()
    {
        OpenPreview preview(existingItem());
        ContentImportPreviewModel& editor = preview.editor();
        QVERIFY(editor.merging());
        QCOMPARE(editor.pageTitle(), QStringLiteral("导入稿件 Preview"));
        QCOMPARE(editor.heading(), QStringLiteral("确认如何合并稿件"));
        QCOMPARE(editor.confirmText(), QStringLiteral("应用导入"));
        QCOMPARE(editor.useImported(), QSet<Field>{Field::topics});
        // Only these two are filled differently on both sides. The loop goes through all ten
        // fields, so it also shows that the other eight offer no choice.
        const QList<Field> offering{Field::hook, Field::script};
        for (const Field name : allContentImportFields) {
            QCOMPARE(preview.field(name).offersChoice(), offering.contains(name));
        }
        QVERIFY(!preview.field(Field::hook).usesImported());
        QCOMPARE(preview.field(Field::hook).choiceLabel(), QStringLiteral("Hook已有内容"));
        QCOMPARE(preview.field(Field::script).choiceLabel(), QStringLiteral("口播稿已有内容"));

        // The script's question is answered with the import and the hook's left as it was, so the
        // merged draft takes one from each side.
        preview.field(Field::script).choose(true);
        QVERIFY(preview.field(Field::script).usesImported());
        // Has no effect on a merge: the platforms come from the item, and the result below is
        // bilibili alone.
        editor.togglePlatform(int(ContentPlatform::douyin));
        await(editor.confirmation());
        const std::optional<ContentImportOutcome> outcome = preview.outcome.result();
        QVERIFY(outcome && outcome->mergedDraft && !outcome->result);
        const ContentDraft& merged = *outcome->mergedDraft;
        QCOMPARE(merged.hook, existingItem().hook);
        QCOMPARE(merged.script, parsedManuscript().draft.script);
        QCOMPARE(merged.topics, parsedManuscript().draft.topics);
        // The subtitle was neither a default nor edited, so it stays the item's, and so do the
        // platforms and the stage checked below.
        QCOMPARE(merged.subtitle, existingItem().subtitle);
        QCOMPARE(merged.targetPlatforms, QList{ContentPlatform::bilibili});
        QCOMPARE(merged.initialStage, ContentStage::editing);
        QVERIFY(preview.fixture.createdDrafts.isEmpty());
    }

    // An edit made in the preview is a choice: it reaches the item, on a conflicting field as on
    // any other. The preview's own refill of a field is no edit.
    void anEditWhileMergingReachesTheItem()
    {
        OpenPreview preview(existingItem());
        ContentImportFieldEditor& hook = preview.field(Field::hook);
        // Hands the field the text it already has, as a refill does. If that counted as an edit,
        // the item's hook would be overwritten without anybody having asked for it.
        hook.edit(hook.text());
        QVERIFY(!hook.usesImported());

        preview.field(Field::subtitle).edit(QStringLiteral("新副标题"));
        hook.edit(QStringLiteral("改过的开头"));
        // Editing the text has changed the answer from keeping to importing, without a call to
        // choose().
        QVERIFY(hook.usesImported());
        // Clearing the field does not take the edit back: notes stays chosen and the merged draft
        // gets empty text.
        preview.field(Field::notes).edit(QStringLiteral("备注"));
        preview.field(Field::notes).edit(QString());

        await(preview.editor().confirmation());
        const ContentDraft merged = preview.outcome.result()->mergedDraft.value();
        QCOMPARE(merged.subtitle, std::optional(QStringLiteral("新副标题")));
        QCOMPARE(merged.hook, std::optional(QStringLiteral("改过的开头")));
        // The script is a conflict that was neither answered nor edited, so the item's text stays.
        QCOMPARE(merged.script, existingItem().script);
        QCOMPARE(merged.notes, std::optional(QString()));
    }

    void regenerationReplacesTheDraftWithTheFeedbacksAnswer()
    {
        // These two are used by the regenerate function through references, so they are declared
        // before the preview and outlive it.
        QList<std::pair<ContentDraft, QString>> requests;
        ScriptedAnswers<ContentDraft> answers;
        answers.value = parsedManuscript().draft;
        answers.value.title = QStringLiteral("重写的标题");
        answers.value.origin.rawSourceText = QStringLiteral("新的原文");
        OpenPreview preview(std::nullopt, [&](ContentDraft current, QString feedback) {
            requests.append({current, feedback});
            return answers.answer();
        });
        ContentImportPreviewModel& editor = preview.editor();
        QVERIFY(editor.canRegenerate());
        preview.field(Field::hook).edit(QStringLiteral("改过的开头"));

        // Blank feedback is refused before anything is sent: the call returns false and no request
        // is recorded.
        QVERIFY(!editor.regenerate(QStringLiteral(" \n ")));
        QVERIFY(requests.isEmpty());

        auto held = answers.holdNext();
        // Returns true once the regeneration has started and does not wait for it, which is why
        // the end is polled for below.
        QVERIFY(editor.regenerate(QStringLiteral("  开头更直接  ")));
        QVERIFY(editor.regenerating());
        QVERIFY(!editor.actionsEnabled());
        QCOMPARE(editor.regenerateText(), QStringLiteral("重新生成中"));
        QCOMPARE(requests.size(), 1);
        // The feedback is trimmed before it is passed on.
        QCOMPARE(requests[0].second, QStringLiteral("开头更直接"));
        // The request carries the draft with the user's edits, not the one the preview was opened
        // with.
        QCOMPARE(requests[0].first.hook, std::optional(QStringLiteral("改过的开头")));
        held->complete(answers.value);
        QTRY_VERIFY(!editor.regenerating());
        QCOMPARE(preview.field(Field::title).text(), QStringLiteral("重写的标题"));
        // The answer replaces the whole draft: the edited hook is gone and the one from the
        // answer, equal to the manuscript's, is shown.
        QCOMPARE(preview.field(Field::hook).text(), parsedManuscript().draft.hook.value());
        QCOMPARE(editor.rawSourceText(), QStringLiteral("新的原文"));
        // The origin comes from the answer as well, so the draft and the source shown beside it
        // agree.
        QCOMPARE(editor.currentDraft().origin.rawSourceText, std::optional(QStringLiteral("新的原文")));
    }

    void aFailedRegenerationShowsItsOwnText()
    {
        ScriptedAnswers<ContentDraft> answers;
        OpenPreview preview(std::nullopt, [&](ContentDraft, QString) { return answers.answer(); });
        // The failure is laid down before the request is made, so the next answer fails as soon as
        // it is asked for.
        answers.holdNext()->fail(StateError(QStringLiteral("Exception: Exception: AI 服务暂时不可用")));
        await(preview.editor().regeneration(QStringLiteral("更短")));
        QVERIFY(!preview.editor().regenerating());
        // One "Exception: " is removed from the front and the rest is shown: of the two in the
        // message one is left. A failed creation, by contrast, gives a general text.
        QCOMPARE(preview.fixture.problems, QStringList{QStringLiteral("Exception: AI 服务暂时不可用")});
        // A failure leaves the fields as they were.
        QCOMPARE(preview.field(Field::title).text(), parsedManuscript().draft.title);
    }
};

class ContentImportHostTest : public QObject {
    Q_OBJECT

private slots:
    void thePasteAnswersWithTheTextAsTyped()
    {
        ImportHostFixture fixture;
        ContentImportHost& host = *fixture.host;
        QSignalSpy requested(&host, &ContentImportHost::pasteRequested);

        // There is room for one waiting paste: the second request answers this one with none and
        // takes its place.
        Started<std::optional<QString>> cancelled(host.pasteText());
        QCOMPARE(requested.size(), 1);
        Started<std::optional<QString>> pasted(host.pasteText());
        QCOMPARE(cancelled.result(), std::nullopt);

        // A plain space, a wide one, a line break and a no-break space are all blank. The call
        // returns false and the request goes on waiting.
        QVERIFY(!host.submitPaste(QStringLiteral(" \u3000\n\u00a0")));
        QCOMPARE(fixture.problems, QStringList{QStringLiteral("请先粘贴稿件。")});
        QVERIFY(!pasted.done());
        QVERIFY(host.submitPaste(QStringLiteral("  标题：早起\n")));
        // Leading spaces and the final line break are part of the answer, since accepted text is
        // passed on untrimmed.
        QCOMPARE(pasted.result(), std::optional(QStringLiteral("  标题：早起\n")));

        Started<std::optional<QString>> dismissed(host.pasteText());
        host.cancelPaste();
        QCOMPARE(dismissed.result(), std::nullopt);
    }

    void anotherPreviewAnswersTheEarlierWithNothing()
    {
        ImportHostFixture fixture;
        ContentImportHost& host = *fixture.host;
        QSignalSpy opened(&host, &ContentImportHost::previewOpened);
        Started<std::optional<ContentImportOutcome>> first(host.preview(parsedManuscript(), {}, std::nullopt));
        // Kept to compare addresses with; it is not used as a model once the second preview has
        // begun.
        ContentImportPreviewModel* firstModel = host.previewModel();
        Started<std::optional<ContentImportOutcome>> second(host.preview(parsedManuscript(), {}, existingItem()));
        QCOMPARE(first.result(), std::nullopt);
        QVERIFY(host.previewModel() != firstModel);
        // The second request brought an item, so a merging model shows that the host now serves
        // that request.
        QVERIFY(host.previewModel()->merging());
        // The signal comes once for each preview, also when one replaces another.
        QCOMPARE(opened.size(), 2);
        host.leavePreview();
        QCOMPARE(second.result(), std::nullopt);
    }

    // Like every dialog host, it answers none when it goes; a wait never throws.
    void aHostGoneAnswersItsWaitsWithNone()
    {
        ImportHostFixture fixture;
        Started<std::optional<ContentImportOutcome>> previewing(
            fixture.host->preview(parsedManuscript(), {}, std::nullopt));
        // The host is destroyed while its preview is waiting. The wait has to end there, with
        // none, or its caller would never go on.
        fixture.host.reset();
        QCOMPARE(previewing.result(), std::nullopt);

        // The first fixture has no host any more, so the paste is tried on a second one.
        ImportHostFixture pasteFixture;
        Started<std::optional<QString>> pasting(pasteFixture.host->pasteText());
        pasteFixture.host.reset();
        QCOMPARE(pasting.result(), std::nullopt);
    }
};

CORVADI_TEST(ContentImportPreviewModelTest)
CORVADI_TEST(ContentImportHostTest)
#include "content_import_preview_model_test.moc"
