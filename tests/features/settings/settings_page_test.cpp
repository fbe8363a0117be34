/*
 * Drives the settings page in a real signed-in window, as a user would. Each test makes its own
 * SettingsWindow, opens it at a width and a route, then clicks or types and waits until the item
 * with the expected object name becomes visible or goes away. open has to succeed before anything
 * else, since the items and the window that receives the keys exist only afterwards. Each test
 * ends by checking that QML gave no warnings along the way.
 */
#include "app.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "features/dashboard/signed_in_window.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The order is a rule: entry i is the area that "settingsCategory" + i opens. So category 4 must
// show mcpSettingsSection and category 7 aboutSettingsSection, as the tests that click those by
// number also expect. Both walks below compare against this order.
const QStringList sectionNames{
    QStringLiteral("generalSettingsSection"),    QStringLiteral("contentSettingsSection"),
    QStringLiteral("recordingSettingsSection"),  QStringLiteral("aiProviderSettingsSection"),
    QStringLiteral("mcpSettingsSection"),        QStringLiteral("privacySecuritySection"),
    QStringLiteral("dataBackupSettingsSection"), QStringLiteral("aboutSettingsSection"),
};

// The creator-week window on the settings page.
struct SettingsWindow {
    // Gives false when the window does not open or the page has not appeared before qWaitFor times
    // out. Callers wrap it in QVERIFY, which ends the test before it can use items that are not
    // there.
    bool open(int width, const QString& location = QStringLiteral("/settings"))
    {
        if (!window.open(width)) {
            return false;
        }
        window.router().go(location);
        return QTest::qWaitFor([this] { return item("settings"); });
    }

    // Gives null while nothing visible has this name, so the same call serves for "is shown" and
    // "is gone". The lookup is done anew at each call, which lets QTRY_VERIFY poll it.
    QQuickItem* item(const QString& name) const { return window.visibleItem(name); }
    QQuickWindow* quickWindow() { return window.harness().window(); }
    // The key goes to the window and from there to whatever has the focus, so a test that walks
    // with keys first gives the focus to its starting item.
    void key(Qt::Key key) { QTest::keyClick(quickWindow(), key); }

    SignedInWindow window;
};

} // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    // "/settings?section=ai" opens the AI area, with the seed's two providers, one of them default
    // and with a key.
    void theSectionValueOpensTheAiArea()
    {
        SettingsWindow page;
        QVERIFY(page.open(1300, AppRoutes::aiSettings));
        QTRY_VERIFY(page.item(QStringLiteral("aiProviderSettingsSection")));
        // The wait for a provider's menu means that the list has been filled, so the chip below
        // can be checked without waiting.
        QTRY_VERIFY(page.item(QStringLiteral("aiProviderMenu1")));
        QVERIFY(page.item(QStringLiteral("aiProviderDefaultChip")));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // A new "section" value replaces the area picked by hand; the same value again keeps it.
    void aNewSectionValueReplacesThePickedArea()
    {
        SettingsWindow page;
        QVERIFY(page.open(1300));
        // By the order of sectionNames this is the MCP area, picked by hand while the route names
        // no section.
        click(page.item(QStringLiteral("settingsCategory4")));
        QTRY_VERIFY(page.item(QStringLiteral("mcpSettingsSection")));
        page.window.router().go(AppRoutes::aiSettings);
        QTRY_VERIFY(page.item(QStringLiteral("aiProviderSettingsSection")));
        click(page.item(QStringLiteral("settingsCategory7")));
        QTRY_VERIFY(page.item(QStringLiteral("aboutSettingsSection")));
        // The same route as in the previous go, so the "section" value has not changed and the
        // area picked in between stays.
        page.window.router().go(AppRoutes::aiSettings);
        QTRY_VERIFY(page.item(QStringLiteral("aboutSettingsSection")));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // At 720 wide and more the list stands beside the area; pointer and keyboard both pick areas.
    void theNavigationListWalksEveryArea()
    {
        SettingsWindow page;
        QVERIFY(page.open(1300));
        // The drop-down and the list exclude each other; the narrow test checks the opposite case.
        QVERIFY(!page.item(QStringLiteral("settingsAreaPicker")));
        for (int index = 0; index < sectionNames.size(); ++index) {
            click(page.item(QStringLiteral("settingsCategory") + QString::number(index)));
            QTRY_VERIFY2(page.item(sectionNames.at(index)), qPrintable(sectionNames.at(index)));
        }
        // The pointer walk ended at area 7, so area 1 can only appear if the keyboard picked it.
        // One Tab moves to the next entry and Return picks it, which is why the loop starts at 1.
        page.item(QStringLiteral("settingsCategory0"))->forceActiveFocus();
        for (int index = 1; index < sectionNames.size(); ++index) {
            page.key(Qt::Key_Tab);
            page.key(Qt::Key_Return);
            QTRY_VERIFY2(page.item(sectionNames.at(index)), qPrintable(sectionNames.at(index)));
        }
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // Below 720 a drop-down takes the list's place; the arrow keys walk it.
    void theDropDownWalksEveryAreaWhenNarrow()
    {
        SettingsWindow page;
        QVERIFY(page.open(600));
        QVERIFY(!page.item(QStringLiteral("settingsNavigation")));
        QQuickItem* picker = page.item(QStringLiteral("settingsAreaPicker"));
        QVERIFY(picker);
        // The page starts at area 0 and each Down moves on by one without a Return, so seven
        // presses reach the last of the eight areas.
        picker->forceActiveFocus();
        for (int index = 1; index < sectionNames.size(); ++index) {
            page.key(Qt::Key_Down);
            QTRY_VERIFY2(page.item(sectionNames.at(index)), qPrintable(sectionNames.at(index)));
        }
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // The editor opens from "添加 Provider"; its key echoes as a password until shown, and is empty
    // again at the next opening. Escape closes it without saving.
    void theProviderEditorHidesItsKey()
    {
        SettingsWindow page;
        QVERIFY(page.open(900, AppRoutes::aiSettings));
        QTRY_VERIFY(page.item(QStringLiteral("addAiProvider")));
        click(page.item(QStringLiteral("addAiProvider")));
        QTRY_VERIFY(page.item(QStringLiteral("ai-provider-api-key")));
        QQuickItem* key = page.item(QStringLiteral("ai-provider-api-key"));
        // The property arrives as the number of TextInput's echo mode: 2 is Password, 0 is Normal.
        QCOMPARE(key->property("echoMode").toInt(), 2);
        key->forceActiveFocus();
        typeText(page.quickWindow(), QStringLiteral("sk-typed"));
        click(page.item(QStringLiteral("aiProviderKeyVisibility")));
        QTRY_COMPARE(key->property("echoMode").toInt(), 0);
        page.key(Qt::Key_Escape);
        QTRY_VERIFY(!page.item(QStringLiteral("ai-provider-api-key")));
        // The editor was closed, so its field is looked up again from here on; the pointer taken
        // at the first opening is not used any more.
        click(page.item(QStringLiteral("addAiProvider")));
        QTRY_VERIFY(page.item(QStringLiteral("ai-provider-api-key")));
        QCOMPARE(page.item(QStringLiteral("ai-provider-api-key"))->property("text").toString(), QString());
        page.key(Qt::Key_Escape);
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // The guide shows the environment's address, selectable, and "完成" closes it.
    void theSetupGuideShowsTheAddress()
    {
        SettingsWindow page;
        QVERIFY(page.open(900, QStringLiteral("/settings?section=integrations")));
        QTRY_VERIFY(page.item(QStringLiteral("showMcpGuide")));
        click(page.item(QStringLiteral("showMcpGuide")));
        QTRY_VERIFY(page.item(QStringLiteral("mcpGuideEndpoint")));
        const QString endpoint = page.item(QStringLiteral("mcpGuideEndpoint"))->property("text").toString();
        // Only the scheme and the end of the path are checked, which leaves the host to the
        // environment the window runs in.
        QVERIFY(endpoint.startsWith(QStringLiteral("https://")) && endpoint.endsWith(QStringLiteral("/mcp")));
        QVERIFY(page.item(QStringLiteral("mcpGuideEndpoint"))->property("selectByMouse").toBool());
        QVERIFY(!page.item(QStringLiteral("dialogCancel")));
        click(page.item(QStringLiteral("dialogPrimary")));
        QTRY_VERIFY(!page.item(QStringLiteral("mcpGuideEndpoint")));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // Escape at the question counts as a "no": the question goes away and the count still reads
    // one stored key.
    void clearingAllKeysAsksFirst()
    {
        SettingsWindow page;
        QVERIFY(page.open(1300, QStringLiteral("/settings?section=privacy")));
        QTRY_VERIFY(page.item(QStringLiteral("clearAllApiKeys")));
        // The button can be visible before it is enabled, and a click on a disabled button would
        // bring up no question, so both states are waited for.
        QTRY_VERIFY(page.item(QStringLiteral("clearAllApiKeys"))->isEnabled());
        click(page.item(QStringLiteral("clearAllApiKeys")));
        QTRY_VERIFY(page.item(QStringLiteral("confirmMessage")));
        page.key(Qt::Key_Escape);
        QTRY_VERIFY(!page.item(QStringLiteral("confirmMessage")));
        QCOMPARE(page.item(QStringLiteral("storedKeyCount"))->property("text").toString(), QStringLiteral("1 个"));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }
};

CORVADI_TEST(SettingsPageTest)
#include "settings_page_test.moc"
