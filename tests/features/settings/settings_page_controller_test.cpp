/*
 * Checks which area the settings page shows first, how picking an area behaves, and when the page
 * counts as loading for the first time. A section value is turned into a category, the page is
 * opened with it, and selected() reports the category as an int. The loading test relies on the
 * fixture having waited for the settings before the page is opened.
 */
#include "settings_page_fixture.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

#include <optional>

class SettingsPageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void theSectionValueChoosesTheFirstArea_data()
    {
        QTest::addColumn<std::optional<QString>>("section");
        QTest::addColumn<SettingsCategory>("category");
        // A missing, empty or unrecognised value falls back to the general area instead of
        // failing. Matching is exact: "Content" with a capital is unknown, and the data area
        // answers to "data-backup", not to the enumerator's spelling "dataBackup".
        QTest::newRow("none") << std::optional<QString>() << SettingsCategory::general;
        QTest::newRow("empty") << std::optional(QString()) << SettingsCategory::general;
        QTest::newRow("unknown") << std::optional(QStringLiteral("billing")) << SettingsCategory::general;
        QTest::newRow("capital C") << std::optional(QStringLiteral("Content")) << SettingsCategory::general;
        QTest::newRow("content") << std::optional(QStringLiteral("content")) << SettingsCategory::content;
        QTest::newRow("recording") << std::optional(QStringLiteral("recording")) << SettingsCategory::recording;
        QTest::newRow("ai") << std::optional(QStringLiteral("ai")) << SettingsCategory::ai;
        QTest::newRow("integrations") << std::optional(QStringLiteral("integrations"))
                                      << SettingsCategory::integrations;
        QTest::newRow("privacy") << std::optional(QStringLiteral("privacy")) << SettingsCategory::privacy;
        QTest::newRow("data-backup") << std::optional(QStringLiteral("data-backup")) << SettingsCategory::dataBackup;
        QTest::newRow("dataBackup") << std::optional(QStringLiteral("dataBackup")) << SettingsCategory::general;
        QTest::newRow("about") << std::optional(QStringLiteral("about")) << SettingsCategory::about;
    }

    void theSectionValueChoosesTheFirstArea()
    {
        QFETCH(std::optional<QString>, section);
        QFETCH(SettingsCategory, category);
        // The mapping is checked by itself and then through an opened page, so a failure shows
        // whether the mapping or the page is wrong.
        QCOMPARE(settings_category::forQueryValue(section), category);
        SettingsPageFixture fixture;
        QCOMPARE(fixture.open(section).selected(), int(category));
    }

    void theAreasAreListedInOrder()
    {
        QStringList labels;
        // The list is available without a page, and its order is part of what is checked.
        for (const QVariant& entry : SettingsPageController::categories()) {
            labels.append(entry.toMap().value(QStringLiteral("label")).toString());
        }
        QCOMPARE(labels, (QStringList{QStringLiteral("常规"), QStringLiteral("内容设置"), QStringLiteral("录制与提词器"),
                                      QStringLiteral("AI 服务"), QStringLiteral("集成"), QStringLiteral("隐私与安全"),
                                      QStringLiteral("数据与备份"), QStringLiteral("关于")}));
    }

    void pickingAnAreaChangesOnlyTheSelection()
    {
        SettingsPageFixture fixture;
        SettingsPageController& page = fixture.open();
        page.select(int(SettingsCategory::integrations));
        QCOMPARE(page.selected(), int(SettingsCategory::integrations));
        // A number that matches no category is ignored, so the selection stays where it was.
        page.select(99);
        QCOMPARE(page.selected(), int(SettingsCategory::integrations));
    }

    // Only the first load hides the page; a reload while settings are shown keeps it.
    void onlyTheFirstLoadShowsTheProgressAlone()
    {
        SettingsPageFixture fixture;
        SettingsPageController& page = fixture.open();
        QVERIFY(!page.isFirstLoad());
        // Started leaves the reload unfinished, so the page can be examined while isLoading() is
        // true.
        Started<void> reload(fixture.settings.refresh());
        QVERIFY(fixture.settings.isLoading());
        QVERIFY(!page.isFirstLoad());
        reload.result();
        // Signing out does not bring the first-load state back either.
        fixture.signOut();
        QVERIFY(!page.isFirstLoad());
    }
};

CORVADI_TEST(SettingsPageControllerTest)
#include "settings_page_controller_test.moc"
