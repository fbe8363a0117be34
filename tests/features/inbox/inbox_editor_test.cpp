/*
 * Tests the inbox editor's model alone and then inside its host. The fields are set as properties,
 * and `submit` either refuses them with a notice or yields an `InboxEditorResult`. That result
 * becomes an input for a new entry or is applied to the edited item. The host wraps one round of
 * this in a task: `edit` opens an editor, and `finish` ends it with the accepted result or with
 * nothing.
 */
#include "core/view_model/choice.h"
#include "fake_inbox_repository.h"
#include "features/inbox/presentation/inbox_editor_host.h"
#include "features/inbox/presentation/inbox_editor_model.h"
#include "support/coroutine_runner.h"
#include "support/editor_submit.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using InboxSubmit = EditorSubmit<InboxEditorResult>;

// Gathers what one submit leads to, the accepted result if there is one and the notices shown, so
// that both can be checked together.
InboxSubmit submit(InboxEditorModel& editor)
{
    return submitEditor(editor, &InboxEditorModel::result);
}

// Some fields are chosen to come back changed from an edit: the tag "b c" contains a separator,
// and the open questions are absent rather than empty.
InboxItem discussionItem()
{
    InboxItem item = inboxItemOf(QStringLiteral("i1"), InboxType::discussionSummary, InboxStatus::converted,
                                 QStringLiteral("周会"), {QStringLiteral("a"), QStringLiteral("b c")});
    item.summary = QStringLiteral("结论已定");
    item.discussionProcess = QStringLiteral("过程");
    item.conclusion = QStringLiteral("结论");
    item.openQuestions = std::nullopt;
    item.nextSteps = QStringLiteral("下一步");
    item.sourceLabel = QStringLiteral("会议");
    item.sourceUrl = QStringLiteral("https://example.com");
    item.convertedContentId = QStringLiteral("c1");
    return item;
}

} // namespace

class InboxEditorTest : public QObject {
    Q_OBJECT

private slots:
    void aNewEntryIsAnEmptyIdea()
    {
        InboxEditorModel editor;
        QCOMPARE(editor.title(), QStringLiteral("新建素材"));
        // The index is compared with the enum's own value, so the order of the choices has to
        // follow the order of `InboxType`.
        QCOMPARE(editor.typeIndex(), int(InboxType::idea));
        QVERIFY(!editor.showsDiscussion());
        QCOMPARE(editor.typeChoices().size(), 3);
        QCOMPARE(editor.typeChoices().at(1).value<Choice>().label, QStringLiteral("讨论总结"));
    }

    void aBlankTitleOrSummaryIsRefused_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::newRow("blank title") << QStringLiteral("  ") << QStringLiteral("摘要");
        QTest::newRow("empty summary") << QStringLiteral("标题") << QString();
        QTest::newRow("white-space summary") << QStringLiteral("标题") << QStringLiteral("\n\t ");
    }

    // White space alone counts as blank, line breaks and tabs included. Either field is enough for
    // a refusal, and both share one notice.
    void aBlankTitleOrSummaryIsRefused()
    {
        QFETCH(QString, title);
        QFETCH(QString, summary);
        InboxEditorModel editor;
        editor.setProperty("itemTitle", title);
        editor.setProperty("summary", summary);
        const InboxSubmit submitted = submit(editor);
        QVERIFY(!submitted.accepted);
        QCOMPARE(submitted.notices, QStringList{QStringLiteral("请填写标题和摘要")});
    }

    void tagsSplitAtRunsOfSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        // A comma followed by a space is a single run, as are the two spaces before "e", so no
        // empty tags appear between them.
        QTest::newRow("commas, full-width comma, enumeration comma, spaces")
            << QStringLiteral("a, b，c、d  e") << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("leading and trailing separators") << QStringLiteral(" ,a\tb、 ") << QStringList{"a", "b"};
        QTest::newRow("blank") << QStringLiteral(" \n ") << QStringList();
        // Splitting neither removes repeats nor merges different cases, so all three come back in
        // order.
        QTest::newRow("repeats stay for the repository") << QStringLiteral("ai AI ai") << QStringList{"ai", "AI", "ai"};
    }

    void tagsSplitAtRunsOfSeparators()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        QCOMPARE(InboxEditorModel::splitTags(text), tags);
    }

    // The texts go back as typed: the repository trims them, not the dialog.
    void aNewEntryReturnsTheRawTexts()
    {
        InboxEditorModel editor;
        editor.setProperty("itemTitle", QStringLiteral(" 标题 "));
        editor.setProperty("summary", QStringLiteral("摘要 "));
        editor.setProperty("tagsText", QStringLiteral("x、y"));
        // Only the tags text is processed, from "x、y" into two tags. The spaces around the title
        // and after the summary stay, and the untouched fields are empty.
        const InboxEditorResult expected{InboxType::idea, QStringLiteral(" 标题 "), QStringLiteral("摘要 "), {}, {}, {}, {},
                                         {}, {}, QStringList{"x", "y"}};
        QCOMPARE(submit(editor).accepted, expected);
        // Turning the result into an input doesn't trim the title either.
        QCOMPARE(expected.toInput().title, QStringLiteral(" 标题 "));
    }

    // Switching an edited discussion summary to an idea hides its four texts but keeps them; a
    // cleared source goes back empty; status, link and times stay with the item.
    void anEditKeepsHiddenTextsAndTheItemsOwnFields()
    {
        const InboxItem item = discussionItem();
        InboxEditorModel editor(item);
        QCOMPARE(editor.title(), QStringLiteral("编辑素材"));
        QVERIFY(editor.showsDiscussion());
        // Tags are joined with "、" for editing, so a space inside a tag looks like a separator
        // when the text is split again.
        QCOMPARE(editor.property("tagsText").toString(), QStringLiteral("a、b c"));

        QSignalSpy changed(&editor, &InboxEditorModel::changed);
        editor.setTypeIndex(int(InboxType::idea));
        // There are three types, so 7 is out of range and ignored. It leaves the type as it was
        // and sends no second signal.
        editor.setTypeIndex(7);
        QCOMPARE(changed.size(), 1);
        QVERIFY(!editor.showsDiscussion());
        editor.setProperty("sourceLabel", QString());

        const std::optional<InboxEditorResult> result = submit(editor).accepted;
        QVERIFY(result);
        // The process text was hidden when the type changed, yet it is still part of the result.
        QCOMPARE(result->discussionProcess, QStringLiteral("过程"));
        // The item had no open questions at all; the editor gives them back as an empty string.
        QCOMPARE(result->openQuestions, QString());
        QCOMPARE(result->sourceLabel, QString());
        // The stored tags "a" and "b c" went out as "a、b c" and return as three, because the space
        // splits the second one.
        QCOMPARE(result->tags, (QStringList{"a", "b", "c"}));

        // The result holds just the editor's fields, so it is laid over the original item, which
        // supplies the rest.
        const InboxItem edited = result->appliedTo(item);
        QCOMPARE(edited.type, InboxType::idea);
        QCOMPARE(edited.sourceLabel, QString());
        QCOMPARE(edited.status, item.status);
        QCOMPARE(edited.convertedContentId, item.convertedContentId);
        QCOMPARE(edited.createdAt, item.createdAt);
        QCOMPARE(edited.sourceType, item.sourceType);
    }

    void theHostAnswersWithTheConfirmedResultOnly()
    {
        InboxEditorHost host;
        QSignalSpy refused(&host, &InboxEditorHost::refused);
        auto dismissed = host.edit(std::nullopt);
        // A dismissed editor ends the task with no value, which a caller must tell apart from an
        // accepted result.
        host.finish(false);
        QCOMPARE(await(std::move(dismissed)), std::nullopt);

        auto edited = host.edit(discussionItem());
        host.editor()->setProperty("itemTitle", QString());
        // A refused submit is passed on through the host's own signal and leaves the editor open,
        // so the same one can be corrected and submitted again.
        QVERIFY(!host.editor()->submit());
        QCOMPARE(refused.size(), 1);
        host.editor()->setProperty("itemTitle", QStringLiteral("新标题"));
        QVERIFY(host.editor()->submit());
        // Finishing with true hands over the result of the accepted submit, so it has to come
        // after that submit.
        host.finish(true);
        QCOMPARE(await(std::move(edited))->title, QStringLiteral("新标题"));
    }
};

CORVADI_TEST(InboxEditorTest)
#include "inbox_editor_test.moc"
