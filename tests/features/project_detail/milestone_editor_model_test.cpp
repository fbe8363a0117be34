/*
 * Tests the milestone editor first as a bare model, then through the host that opens it as a
 * dialog. The model tests set fields, submit and read the draft; the host test starts an edit,
 * changes the title and finishes it, then checks what the waiting caller receives. All of them use
 * a fake clock fixed at noon UTC, so the picker's default day does not depend on the day the tests
 * run.
 */
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/project_detail/presentation/milestone_editor_host.h"
#include "features/project_detail/presentation/milestone_editor_model.h"
#include "support/coroutine_runner.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// 2025-03-03 12:00 UTC, the same calendar day in UTC, Shanghai and New York.
std::shared_ptr<FakeClock> clockAtToday()
{
    return std::make_shared<FakeClock>(utcInstant(ViewModelFixture::today, QTime(12, 0)));
}

// What a submit closes the dialog with: the draft, or none while it stays open.
std::optional<MilestoneDraft> submit(MilestoneEditorModel& editor)
{
    // The draft is read only after submit() has accepted the fields, so a refused submit always
    // gives none.
    return editor.submit() ? editor.draft() : std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named with _data fills the table for the
// test it is named after. Q_OBJECT in a source file needs the .moc include at the end.
class MilestoneEditorModelTest : public QObject {
    Q_OBJECT

private slots:
    void aNewMilestoneStartsNotStartedWithoutADate()
    {
        MilestoneEditorModel editor(clockAtToday(), std::nullopt);
        QCOMPARE(editor.dialogTitle(), QStringLiteral("新建里程碑"));
        QCOMPARE(editor.statusLabels(), (QStringList{"未开始", "进行中", "已完成"}));
        QCOMPARE(editor.statusIndex(), 0);
        QVERIFY(!editor.hasTargetDate());
        QCOMPARE(editor.targetDateText(), QStringLiteral("未设置"));
    }

    // The picker opens on today as the injected clock tells it, then on the picked day.
    void thePickerOpensOnTheChosenDayOrToday()
    {
        MilestoneEditorModel editor(clockAtToday(), std::nullopt);
        QCOMPARE(editor.targetPickerDate(), QStringLiteral("2025-03-03"));
        editor.pickTargetDate(QStringLiteral("2026-03-05"));
        // Text that is no date is ignored, so the day picked before it stays.
        editor.pickTargetDate(QStringLiteral("not a day"));
        QCOMPARE(editor.targetPickerDate(), QStringLiteral("2026-03-05"));
    }

    void aBlankMilestoneTitleStaysOpenWithItsMessage()
    {
        MilestoneEditorModel editor(clockAtToday(), std::nullopt);
        editor.setTitle(QStringLiteral(" "));
        // A single space counts as blank: the title is judged after trimming.
        QVERIFY(!submit(editor));
        QCOMPARE(editor.titleError(), MilestoneEditorModel::titleMissingMessage);
        QVERIFY(!editor.draft());
    }

    void aMilestoneDraftCarriesTrimmedTextsAndAClearedDate()
    {
        Milestone milestone = sampleMilestone(QStringLiteral("m1"), QStringLiteral("p1"));
        milestone.targetDate = QDate(2026, 3, 5);
        MilestoneEditorModel editor(clockAtToday(), milestone);
        QCOMPARE(editor.dialogTitle(), QStringLiteral("编辑里程碑"));
        QCOMPARE(editor.targetDateText(), QStringLiteral("2026.3.5"));
        QCOMPARE(editor.targetPickerDate(), QStringLiteral("2026-03-05"));
        editor.setTitle(QStringLiteral(" 粗剪 "));
        editor.setDescription(QStringLiteral("   "));
        // Index 2 is the third label, the completed status that the draft is checked for below.
        editor.setStatusIndex(2);
        editor.clearTargetDate();
        const MilestoneDraft draft = *submit(editor);
        QCOMPARE(draft.title, QStringLiteral("粗剪"));
        // QString compares null and empty as equal, so this holds for either form of the trimmed
        // description.
        QCOMPARE(draft.description, QString());
        QCOMPARE(draft.status, MilestoneStatus::completed);
        QCOMPARE(draft.targetDate, std::nullopt);
    }

    // Typing limits apply to typing only: what the dialog opened with goes back whole.
    void openedValuesBeyondTheLimitsStayWhole()
    {
        Milestone milestone = sampleMilestone(QStringLiteral("m1"), QStringLiteral("p1"));
        // Five characters over the limit, put into the milestone itself and not typed through
        // setTitle(). Submitting without an edit must return all of them.
        milestone.title = QString(MilestoneEditorModel::titleMaxLength + 5, u'长');
        MilestoneEditorModel editor(clockAtToday(), milestone);
        QCOMPARE(submit(editor)->title, milestone.title);
    }

    // The host answers with the editor's draft when saved, none when dismissed or when a saved
    // editor still has a blank title.
    void theHostAnswersWithTheDraft_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("confirmed");
        // Empty for no draft.
        QTest::addColumn<QString>("savedTitle");
        QTest::newRow("saved") << QStringLiteral(" 精剪 ") << true << QStringLiteral("精剪");
        QTest::newRow("dismissed") << QStringLiteral("精剪") << false << QString();
        // Confirmed like the first row, but the blank title makes the submit fail, so the caller
        // gets no draft, just as if it had been dismissed.
        QTest::newRow("saved blank") << QStringLiteral(" ") << true << QString();
    }

    void theHostAnswersWithTheDraft()
    {
        QFETCH(QString, title);
        QFETCH(bool, confirmed);
        QFETCH(QString, savedTitle);
        MilestoneEditorHost host(clockAtToday());
        // The spy has to exist before edit() is called, because the dialog opens during that call
        // and the count is checked right after it.
        QSignalSpy opened(&host, &DialogHostBase::opened);
        // The edit stays suspended while the test changes the editor, and finish() lets it go on
        // to its result.
        Started<std::optional<MilestoneDraft>> editing(host.edit(sampleMilestone(QStringLiteral("m1"), QStringLiteral("p1"))));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(host.editor()->title(), QStringLiteral("Scripts"));
        host.editor()->setTitle(title);
        host.finish(confirmed);
        const std::optional<MilestoneDraft> draft = editing.result();
        QCOMPARE(draft ? draft->title : QString(), savedTitle);
    }
};

CORVADI_TEST(MilestoneEditorModelTest)
#include "milestone_editor_model_test.moc"
