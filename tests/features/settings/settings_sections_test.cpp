/*
 * Checks the settings page's section controllers without any QML, over the real view models that
 * the fixture wires to one session and database. A test adds its AI configurations first,
 * refreshes the provider view model, and then opens the page, which waits for the settings to
 * load. Actions finish later than the call that starts them, so the tests wait for the number of
 * collected outcomes to grow before they look at stored state. An action that asks first goes on
 * only when its confirmation is finished with true or false.
 */
#include "settings_page_fixture.h"
#include "features/integrations/model/remote_mcp_environment.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// Takes the "name" out of each entry's map and keeps the section's own order, so a comparison with
// a list also checks the order.
QStringList storedKeyNames(const PrivacySecuritySectionController& section)
{
    QStringList names;
    for (const QVariant& entry : section.storedKeys()) {
        names.append(entry.toMap().value(QStringLiteral("name")).toString());
    }
    return names;
}

} // namespace

class SettingsSectionsTest : public QObject {
    Q_OBJECT

private slots:
    // DeepSeek is added without a key, so two configurations give a count of one and only Qwen is
    // listed.
    void privacyListsOnlyTheConfigurationsWithAKey()
    {
        SettingsPageFixture fixture;
        fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        fixture.addConfig(QStringLiteral("DeepSeek"));
        // The configurations were added behind the view model, so it has to read them again before
        // the section can list them.
        await(fixture.viewModel.refresh());
        PrivacySecuritySectionController& section = *fixture.open().privacySection();
        QCOMPARE(section.countText(), QStringLiteral("1 个"));
        QCOMPARE(storedKeyNames(section), QStringList{QStringLiteral("Qwen")});
        QVERIFY(section.canClearAll());
    }

    // With no configuration added, the count still has a text, while the list is empty and the
    // action is switched off.
    void withoutKeysClearingAllIsUnavailable()
    {
        SettingsPageFixture fixture;
        PrivacySecuritySectionController& section = *fixture.open().privacySection();
        QCOMPARE(section.countText(), QStringLiteral("0 个"));
        QVERIFY(section.storedKeys().isEmpty());
        QVERIFY(!section.canClearAll());
    }

    // Runs the same action twice, first declined and then confirmed, so the second run also shows
    // that a "no" leaves the section ready to ask again.
    void clearingAllAsksAndKeepsTheConfigurations()
    {
        SettingsPageFixture fixture;
        const AiProviderConfig qwen = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        await(fixture.viewModel.refresh());
        PrivacySecuritySectionController& section = *fixture.open().privacySection();
        section.clearAll();
        QCOMPARE(section.confirmation()->question().title, QStringLiteral("清除全部 AI API Keys？"));
        QCOMPARE(section.confirmation()->question().confirmText, QStringLiteral("确认清除"));
        // A declined question also ends in an outcome. Waiting for it makes sure that the action
        // is over before the key is looked up in the keychain.
        section.confirmation()->finish(false);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.storedKey(qwen.id), std::optional(QStringLiteral("sk-qwen")));
        section.clearAll();
        section.confirmation()->finish(true);
        QTRY_COMPARE(fixture.outcomes.size(), 2);
        QCOMPARE(section.countText(), QStringLiteral("0 个"));
        // The configuration is still listed, now marked as not configured: clearing takes the keys
        // and leaves the rest.
        QCOMPARE(fixture.shown(), QStringList{QStringLiteral("Qwen:未配置")});
    }

    // Keys deleted before the failure no longer count, and a notice says what happened.
    void aClearThatFailsPartWayShowsWhatIsLeft()
    {
        SettingsPageFixture fixture;
        fixture.addConfig(QStringLiteral("Kimi"), false, QStringLiteral("sk-kimi"));
        fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        await(fixture.viewModel.refresh());
        PrivacySecuritySectionController& section = *fixture.open().privacySection();
        int deletes = 0;
        // The counter moves only for "delete" calls, because && stops at other methods. The first
        // delete goes through and the second one fails.
        fixture.keychain.failWhen = [&deletes](const MethodCall& call) {
            return call.method == QStringLiteral("delete") && ++deletes == 2;
        };
        section.clearAll();
        section.confirmation()->finish(true);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.outcomes.at(0).failureText, PrivacySecuritySectionController::clearFailedNotice);
        QCOMPARE(section.countText(), QStringLiteral("1 个"));
        // Qwen's key went with the first delete, although Kimi was added first; Kimi's is the one
        // whose delete failed, so it still counts.
        QCOMPARE(storedKeyNames(section), QStringList{QStringLiteral("Kimi")});
    }

    // The start page is stored together with the content defaults, so a save that did not carry
    // the current values along would reset them. Comparing the whole settings, with just the one
    // field changed, would show that.
    void theStartPageKeepsTheContentDefaults()
    {
        SettingsPageFixture fixture;
        const UserSettings before = *fixture.settings.settings();
        GeneralSettingsSectionController& section = *fixture.open().generalSection();
        QVERIFY(section.canChange());
        section.chooseStartPage(int(DefaultStartPage::projects));
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        UserSettings expected = before;
        expected.defaultStartPage = DefaultStartPage::projects;
        QCOMPARE(*fixture.settings.settings(), expected);
        QCOMPARE(section.startPage(), int(DefaultStartPage::projects));
    }

    // chooseWeekStart returns while its save is still running. The theme picked in that time is
    // dropped and not queued: after the save the week starts on Sunday and the theme is still the
    // system's.
    void theThemeCannotChangeWhileASaveRuns()
    {
        SettingsPageFixture fixture;
        GeneralSettingsSectionController& section = *fixture.open().generalSection();
        section.chooseWeekStart(int(WeekStart::sunday));
        QVERIFY(!section.canChange());
        section.chooseTheme(int(ThemePreference::dark));
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(section.theme(), int(ThemePreference::system));
        QCOMPARE(section.weekStart(), int(WeekStart::sunday));
    }

    // Follows the form from edit to save, and then shows when it takes the stored values again:
    // not on a refresh, only on seed().
    void theContentFormKeepsItsEditsAndSavesThem()
    {
        SettingsPageFixture fixture;
        ContentSettingsSectionController& section = *fixture.open().contentSection();
        // The slider value may have a fraction; the text shows whole seconds, here 42.
        section.setDuration(42.4);
        QCOMPARE(section.durationText(), QStringLiteral("默认时长：42 秒"));
        section.setDuration(55);
        // Toggling adds a platform that is not chosen yet. Douyin is already chosen by default, so
        // the save stores both.
        section.togglePlatform(int(ContentPlatform::bilibili));
        section.setLanguage(QStringLiteral("en-US"));
        section.saveDefaults();
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QVERIFY(fixture.outcomes.at(0).succeeded);
        QCOMPARE(fixture.settings.settings()->defaultDurationSeconds, 55);
        QCOMPARE(fixture.settings.settings()->defaultTargetPlatforms,
                 (QList<ContentPlatform>{ContentPlatform::douyin, ContentPlatform::bilibili}));
        // The form is not seeded again for the same user.
        section.setInstructions(QStringLiteral("短句。"));
        // The text was typed after the save and is not stored. The refresh brings the stored
        // settings again but must leave the typed text alone; seed() then replaces it with what is
        // stored.
        await(fixture.settings.refresh());
        QCOMPARE(section.instructions(), QStringLiteral("短句。"));
        section.seed();
        QCOMPARE(section.instructions(), QString());
    }

    // Douyin is the only platform chosen by default, so this single toggle empties the choice. The
    // save ends with a failure text and the stored settings stay equal to the copy taken before.
    void savingWithoutAPlatformStoresNothing()
    {
        SettingsPageFixture fixture;
        const UserSettings before = *fixture.settings.settings();
        ContentSettingsSectionController& section = *fixture.open().contentSection();
        section.togglePlatform(int(ContentPlatform::douyin));
        section.saveDefaults();
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.outcomes.at(0).failureText, QStringLiteral("至少选择一个默认目标平台。"));
        QCOMPARE(*fixture.settings.settings(), before);
    }

    // One row per environment: the address the page should show and the name the About area should
    // give. The two real addresses are read from RemoteMcpEnvironment, so the rows follow it when
    // it changes.
    void theMcpAddressFollowsTheEnvironment_data()
    {
        QTest::addColumn<AppEnv>("env");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("environment");
        QTest::newRow("unconfigured") << AppEnv::unconfigured << QString() << QStringLiteral("Unconfigured");
        QTest::newRow("preview") << AppEnv::preview << RemoteMcpEnvironment::preview.mcpEndpoint
                                 << QStringLiteral("Preview");
        QTest::newRow("production") << AppEnv::production << RemoteMcpEnvironment::production.mcpEndpoint
                                    << QStringLiteral("Production");
    }

    void theMcpAddressFollowsTheEnvironment()
    {
        QFETCH(AppEnv, env);
        QFETCH(QString, endpoint);
        QFETCH(QString, environment);
        SettingsPageFixture fixture;
        SettingsPageController& page = fixture.open(std::nullopt, env);
        QCOMPARE(page.mcpSection()->endpoint(), endpoint);
        QCOMPARE(page.mcpSection()->hasEndpoint(), !endpoint.isEmpty());
        QCOMPARE(page.aboutSection()->environment(), environment);
        page.mcpSection()->copyEndpoint();
        // Without an address, copying must leave the clipboard untouched. The row ends here
        // because the checks below need an address.
        if (endpoint.isEmpty()) {
            QVERIFY(fixture.copied.isEmpty());
            return;
        }
        QVERIFY(endpoint.startsWith(QStringLiteral("https://")) && endpoint.endsWith(QStringLiteral("/mcp")));
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.copied, QStringList{endpoint});
        QCOMPARE(fixture.outcomes.at(0).successText, QStringLiteral("MCP 地址已复制。"));
    }

    // A browser that refuses is an ordinary notice; one that fails outright is caught and told.
    void openingChatGptReportsEveryOutcome()
    {
        SettingsPageFixture fixture;
        OstrelMcpSettingsSectionController& section = *fixture.open().mcpSection();
        section.openChatGpt();
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.opened, QList<QUrl>{QUrl(QStringLiteral("https://chatgpt.com/"))});
        // A browser that opened needs no message: the page's chat is already in front of the user,
        // so the text stays empty.
        QCOMPARE(fixture.outcomes.at(0).successText, QString());
        fixture.browserAccepts = false;
        section.openChatGpt();
        QTRY_COMPARE(fixture.outcomes.size(), 2);
        // The refusal comes as a success text, because the action itself ran to its end. Only the
        // browser that throws, further down, leads to a failure text.
        QCOMPARE(fixture.outcomes.at(1).successText, QStringLiteral("无法打开 ChatGPT，请在浏览器中访问 chatgpt.com。"));
        fixture.browserThrows = true;
        section.openChatGpt();
        QTRY_COMPARE(fixture.outcomes.size(), 3);
        QCOMPARE(fixture.outcomes.at(2).failureText, OstrelMcpSettingsSectionController::openFailedNotice);
    }
};

CORVADI_TEST(SettingsSectionsTest)
#include "settings_sections_test.moc"
