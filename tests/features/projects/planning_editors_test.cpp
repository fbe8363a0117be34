/*
 * Exercises the project editor model without any UI: tests set its inputs, submit it and look at
 * the accepted draft, the notices and the error beside the name. `submit` wraps the shared helper
 * so that a test gets the outcome as one value, in which `accepted` is empty after a refusal. A
 * missing name is shown at its field, while dates in the wrong order come as a notice. The rest
 * pins how text becomes tags and dates, and that values an existing project was opened with
 * survive a save unchanged.
 */
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/projects/presentation/project_editor_model.h"
#include "support/editor_submit.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

using ProjectSubmit = EditorSubmit<ProjectFields>;

ProjectSubmit submit(ProjectEditorModel& editor)
{
    // The helper is given the model's `draft` signal, the way by which accepted fields leave the
    // editor.
    return submitEditor(editor, &ProjectEditorModel::draft);
}

// The project editor's clock: the fixtures' Monday at noon UTC, the same calendar day in every zone.
std::shared_ptr<Clock> editorClock()
{
    return std::make_shared<FakeClock>(utcInstant(ViewModelFixture::today, QTime(12, 0)));
}

Project projectWithTags(QStringList tags)
{
    Project project = sampleProject(QStringLiteral("p1"));
    project.tags = std::move(tags);
    return project;
}

} // namespace

class PlanningEditorsTest : public QObject {
    Q_OBJECT

private slots:
    void aNewProjectStartsActiveAndEmpty()
    {
        ProjectEditorModel editor(editorClock());
        QCOMPARE(editor.title(), QStringLiteral("新建项目"));
        // The label is looked up through the index, so the check covers the default status and its
        // place in the list together.
        QCOMPARE(editor.statusLabels()[editor.statusIndex()], QStringLiteral("进行中"));
        QCOMPARE(editor.startDateText(), QStringLiteral("未设置"));
        QCOMPARE(editor.targetDateText(), QStringLiteral("未设置"));
        // The order is part of the contract: `setStatusIndex` takes positions in this list, so 0
        // means planned and 3 archived.
        QCOMPARE(editor.statusLabels(), (QStringList{"计划中", "进行中", "已完成", "已归档"}));
    }

    void aBlankNameStaysOpenWithItsMessage()
    {
        ProjectEditorModel editor(editorClock());
        editor.setName(QStringLiteral("   "));
        const ProjectSubmit result = submit(editor);
        QVERIFY(!result.accepted);
        // The message belongs to the field, so no notice may repeat it.
        QVERIFY(result.notices.isEmpty());
        QCOMPARE(editor.nameError(), ProjectEditorModel::nameMissingMessage);

        editor.setName(QStringLiteral(" 新系列 "));
        // The same editor accepts a corrected name, trims it, and clears the earlier error.
        QCOMPARE(submit(editor).accepted->name, QStringLiteral("新系列"));
        QVERIFY(editor.nameError().isEmpty());
    }

    void theNameIsCheckedBeforeTheDates()
    {
        ProjectEditorModel editor(editorClock());
        // The dates are the wrong way round and the name is empty as well. Only the name is
        // reported, and the date notice has to wait for a later submit.
        editor.setStartDate(QDate(2026, 3, 5));
        editor.setTargetDate(QDate(2026, 3, 4));
        const ProjectSubmit result = submit(editor);
        QCOMPARE(editor.nameError(), ProjectEditorModel::nameMissingMessage);
        QVERIFY(result.notices.isEmpty());
    }

    void theTargetDayMayNotPrecedeTheStartDay_data()
    {
        QTest::addColumn<QDate>("target");
        QTest::addColumn<bool>("accepted");
        // The limit itself: a project may start and end on the same day.
        QTest::newRow("same day") << QDate(2026, 3, 5) << true;
        QTest::newRow("a day later") << QDate(2026, 3, 6) << true;
        QTest::newRow("a day earlier") << QDate(2026, 3, 4) << false;
    }

    void theTargetDayMayNotPrecedeTheStartDay()
    {
        QFETCH(QDate, target);
        QFETCH(bool, accepted);
        Project project = sampleProject(QStringLiteral("p1"));
        // The start day comes with the opened project, so the check must also compare a new target
        // with a date nobody entered in this session.
        project.startDate = QDate(2026, 3, 5);
        ProjectEditorModel editor(editorClock(), project);
        editor.setTargetDate(target);
        const ProjectSubmit result = submit(editor);
        QCOMPARE(result.accepted.has_value(), accepted);
        QCOMPARE(result.notices, accepted ? QStringList() : QStringList{ProjectEditorModel::dateOrderMessage});
        // Refused, the editor keeps every input.
        QCOMPARE(editor.targetDate(), std::optional(target));
        QCOMPARE(editor.name(), project.name);
    }

    void aDraftCarriesEveryChoiceTrimmed()
    {
        ProjectEditorModel editor(editorClock());
        editor.setName(QStringLiteral(" 春季 "));
        editor.setDescription(QStringLiteral("  "));
        // Position 0 differs from the default for a new project, so the draft shows that the
        // choice was taken over.
        editor.setStatusIndex(0);
        editor.setStartDate(QDate(2026, 3, 5));
        editor.setTargetDate(QDate(2026, 4, 1));
        editor.setTagsText(QStringLiteral("工作, 内容"));
        const ProjectFields fields = *submit(editor).accepted;
        QCOMPARE(fields.name, QStringLiteral("春季"));
        // Blanks alone are trimmed to an empty description and do not block the submit.
        QCOMPARE(fields.description, QString());
        QCOMPARE(fields.status, ProjectStatus::planned);
        QCOMPARE(fields.startDate, std::optional(QDate(2026, 3, 5)));
        QCOMPARE(fields.targetDate, std::optional(QDate(2026, 4, 1)));
        QCOMPARE(fields.tags, (QStringList{"工作", "内容"}));
        QCOMPARE(editor.startDateText(), QStringLiteral("2026.3.5"));
    }

    void thePickerOpensOnTheChosenDayOrToday()
    {
        ProjectEditorModel editor(editorClock());
        // No day is chosen yet, so the picker falls back to the clock's today. The picker
        // exchanges ISO dates, while the page shows dotted ones without leading zeros.
        QCOMPARE(editor.startPickerDate(), QStringLiteral("2025-03-03"));
        editor.pickStartDate(QStringLiteral("2026-03-05"));
        // Text that is no date is ignored: the day picked just before stays, and the picker
        // doesn't jump back to today.
        editor.pickStartDate(QStringLiteral("not a day"));
        QCOMPARE(editor.startPickerDate(), QStringLiteral("2026-03-05"));
        QCOMPARE(editor.startDateText(), QStringLiteral("2026.3.5"));
        editor.pickTargetDate(QStringLiteral("2026-12-24"));
        QCOMPARE(editor.targetDateText(), QStringLiteral("2026.12.24"));
    }

    void tagsSplitAtEverySeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        // Splits at the ASCII comma, the full-width comma and the enumeration comma. The empty
        // piece between the doubled commas and the one after the last comma are dropped, and the
        // blanks around "a" and "d" are trimmed.
        QTest::newRow("mixed separators, blanks and an empty piece")
            << QStringLiteral(" a ,b，c、、 d ,") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("blank") << QStringLiteral("  ") << QStringList();
        // Splitting doesn't merge equal tags, so a caller must not take the result for a set.
        QTest::newRow("duplicates stay for the repository") << QStringLiteral("a,a") << QStringList{"a", "a"};
    }

    void tagsSplitAtEverySeparator()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        QCOMPARE(ProjectEditorModel::splitTags(text), tags);
    }

    // A tag from the cloud may hold a separator; an edit that leaves the tags alone keeps it whole.
    void storedTagsStayUnlessTheirTextChanged()
    {
        const QStringList stored{QStringLiteral("a,b"), QStringLiteral("c、d")};
        ProjectEditorModel editor(editorClock(), projectWithTags(stored));
        // Joined for display the two tags look like four, and splitting this text again would lose
        // where one tag ends. An unchanged text must therefore return the stored list.
        QCOMPARE(editor.tagsText(), QStringLiteral("a,b、c、d"));
        editor.setStatusIndex(3);
        QCOMPARE(submit(editor).accepted->tags, stored);

        // Once the text differs, the whole of it is split anew. The two stored tags come back as
        // four, with the new one behind them.
        editor.setTagsText(editor.tagsText() + QStringLiteral("、e"));
        QCOMPARE(submit(editor).accepted->tags, (QStringList{"a", "b", "c", "d", "e"}));
    }

    // Typing limits apply to typing only: what the dialog opened with goes back whole.
    void openedValuesBeyondTheLimitsStayWhole()
    {
        Project project = projectWithTags({QString(150, u'标')});
        // Above the typing limit on purpose. Cutting it on opening or saving would shorten a
        // stored name that the user never touched.
        project.name = QString(ProjectEditorModel::nameMaxLength + 20, u'长');
        project.description = QString(ProjectEditorModel::descriptionMaxLength + 1, u'述');
        ProjectEditorModel editor(editorClock(), project);
        const ProjectFields fields = *submit(editor).accepted;
        QCOMPARE(fields.name, project.name);
        QCOMPARE(fields.description, *project.description);
        QCOMPARE(fields.tags, project.tags);
    }
};

CORVADI_TEST(PlanningEditorsTest)
#include "planning_editors_test.moc"
