#include "core/utils/instant.h"
#include "features/content/presentation/content_editor_model.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QTest>

#include <memory>

namespace {

Project projectNamed(const QString& id, const QString& name)
{
    Project project;
    project.id = id;
    project.name = name;
    return project;
}

// An editor opened with one project and the built-in defaults, titled "Hook", on a clock at
// 2024-05-02 10:00 local time; the problems it reports are recorded.
struct EditorUnderTest {
    explicit EditorUnderTest(ContentEditorModel::Defaults defaults = {})
        : editor({projectNamed(QStringLiteral("p1"), QStringLiteral("Vlog"))}, defaults, clock,
                 [this](const QString& problem) { problems << problem; })
    {
        editor.setTitle(QStringLiteral("  Hook  "));
    }

    // The draft of a submit that succeeds.
    ContentCreateInput submitted() { return editor.submit() ? editor.draft().input : ContentCreateInput{}; }

    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(instant::fromDateTime(QDateTime(QDate(2024, 5, 2), QTime(10, 0))));
    QStringList problems;
    ContentEditorModel editor;
};

} // namespace

// The blank content editor: its form rules and the draft it closes with.
class ContentEditorModelTest : public QObject {
    Q_OBJECT

private slots:
    void aBlankTitleKeepsTheEditorOpen()
    {
        EditorUnderTest fixture;
        fixture.editor.setTitle(QStringLiteral("   "));
        QVERIFY(!fixture.editor.submit());
        QCOMPARE(fixture.editor.titleError(), QStringLiteral("请输入标题"));
        QVERIFY(fixture.problems.isEmpty());

        fixture.editor.setTitle(QStringLiteral("Hook"));
        QCOMPARE(fixture.submitted().title, QStringLiteral("Hook"));
        QVERIFY(fixture.editor.titleError().isEmpty());
    }

    void noPlatformReportsAProblem()
    {
        EditorUnderTest fixture;
        fixture.editor.togglePlatform(int(ContentPlatform::douyin));
        QVERIFY(!fixture.editor.submit());
        QCOMPARE(fixture.problems, QStringList{QStringLiteral("至少选择一个目标平台。")});
    }

    // The primary platform is the first selected one in the canonical order, whatever the order of
    // the taps.
    void thePrimaryPlatformFollowsTheCanonicalOrder()
    {
        EditorUnderTest fixture;
        fixture.editor.togglePlatform(int(ContentPlatform::bilibili));
        fixture.editor.togglePlatform(int(ContentPlatform::xiaohongshu));
        fixture.editor.togglePlatform(int(ContentPlatform::douyin));
        const ContentCreateInput input = fixture.submitted();
        QCOMPARE(input.platform, ContentPlatform::xiaohongshu);
        QCOMPARE(input.platforms, (QList{ContentPlatform::xiaohongshu, ContentPlatform::bilibili}));
    }

    void beginsFromTheDefaults()
    {
        EditorUnderTest fixture({ContentStage::awaitingRecording, {}, ContentType::longVideo});
        QCOMPARE(fixture.editor.stage(), ContentStage::awaitingRecording);
        const ContentCreateInput input = fixture.submitted();
        QCOMPARE(input.platforms, QList{ContentPlatform::douyin});
        QCOMPARE(input.contentType, ContentType::longVideo);
        QCOMPARE(input.stage, ContentStage::awaitingRecording);
        QCOMPARE(input.projectId, std::nullopt);
        QCOMPARE(input.description, std::nullopt);
    }

    void theDraftCarriesTheTrimmedFields()
    {
        EditorUnderTest fixture;
        fixture.editor.setProjectId(QStringLiteral("p1"));
        fixture.editor.setDescription(QStringLiteral(" 开头三秒 "));
        fixture.editor.setNotes(QStringLiteral(" 带 ND "));
        fixture.editor.pickPlannedDate(QStringLiteral("2025-03-07"));
        QCOMPARE(fixture.editor.plannedDateText(), QStringLiteral("2025.3.7"));
        const ContentCreateInput input = fixture.submitted();
        QCOMPARE(input.title, QStringLiteral("Hook"));
        QCOMPARE(input.projectId, std::optional(QStringLiteral("p1")));
        QCOMPARE(input.description, std::optional(QStringLiteral("开头三秒")));
        QCOMPARE(input.notes, std::optional(QStringLiteral("带 ND")));
        QCOMPARE(input.plannedPublishAt, std::optional(QDate(2025, 3, 7)));
        QCOMPARE(input.publishedAt, std::nullopt);
        QCOMPARE(fixture.editor.projectOptions().size(), 2);
    }

    // Choosing published presets today's actual day on the clock's calendar; leaving the stage
    // drops it, so the item is created without an actual publish time.
    void theActualDayBelongsToThePublishedStage()
    {
        EditorUnderTest fixture;
        QVERIFY(!fixture.editor.showsPublishedDate());
        fixture.editor.setStage(ContentStage::published);
        QVERIFY(fixture.editor.showsPublishedDate());
        QCOMPARE(fixture.editor.publishedDate(), std::optional(QDate(2024, 5, 2)));

        fixture.editor.setStage(ContentStage::awaitingRecording);
        QVERIFY(!fixture.editor.showsPublishedDate());
        QCOMPARE(fixture.editor.publishedDate(), std::nullopt);
        QCOMPARE(fixture.submitted().publishedAt, std::nullopt);
    }

    // The picked actual day is stored as its UTC midnight, like every other content day, so the
    // card shows the picked day in every time zone (not the day before, east of UTC).
    void thePickedActualDayIsItsUtcMidnight()
    {
        EditorUnderTest fixture;
        fixture.editor.setStage(ContentStage::published);
        fixture.editor.pickPublishedDate(QStringLiteral("2024-05-02"));
        QCOMPARE(fixture.editor.publishedDateText(), QStringLiteral("2024.5.2"));
        const ContentCreateInput input = fixture.submitted();
        QCOMPARE(input.publishedAt, std::optional(instant::atUtcMidnight(QDate(2024, 5, 2))));
    }

    void anUnreadablePickChangesNothing()
    {
        EditorUnderTest fixture;
        fixture.editor.pickPlannedDate(QStringLiteral("2025-02-30"));
        QVERIFY(!fixture.editor.hasPlannedDate());
        QCOMPARE(fixture.editor.plannedDateText(), QStringLiteral("未设置"));
    }

    // The pickers open on the chosen day, or on today on the clock's calendar.
    void thePickersOpenOnTheChosenDayOrToday()
    {
        EditorUnderTest fixture;
        QCOMPARE(fixture.editor.plannedPickerDate(), QStringLiteral("2024-05-02"));
        fixture.editor.pickPlannedDate(QStringLiteral("2025-03-07"));
        QCOMPARE(fixture.editor.plannedPickerDate(), QStringLiteral("2025-03-07"));
        fixture.editor.setStage(ContentStage::published);
        fixture.editor.clearPublishedDate();
        QCOMPARE(fixture.editor.publishedPickerDate(), QStringLiteral("2024-05-02"));
    }
};

CORVADI_TEST(ContentEditorModelTest)
#include "content_editor_model_test.moc"
