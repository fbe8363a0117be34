/*
 * Drives the AI creation page in a real window, from opening it to an answer, a notice or a way
 * back. CreationWindow opens the signed-in app on the content board and pushes the page on top; a
 * fake model stands behind the provider, so tests script its answer and count its requests. The
 * window is opened first, then the providers are changed, then the page is opened, because the
 * page loads them as it starts. Each test ends by checking that QML raised no warnings.
 */
#include "app.h"
#include "core/feedback/ostrel_notice.h"
#include "core/platform/clock.h"
#include "core/platform/engine_bootstrap.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "features/ai/window_ai_providers.h"
#include "features/content/ai_creation/presentation/ai_content_creation_page_controller.h"
#include "features/dashboard/signed_in_window.h"
#include "support/fake_ai_provider.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

const QString draftAnswer = QStringLiteral(R"({"title":"夜跑的第一公里","script":"出门，先慢下来。"})");

// The creator-week window on the content board, then the AI creation page over it.
struct CreationWindow {
    bool open(int width)
    {
        if (!window.open(width)) {
            return false;
        }
        // The board goes below the page so that going back has somewhere to land.
        window.router().go(QStringLiteral("/content"));
        return true;
    }

    ServiceRegistry& services() { return AppBootstrap::of(&window.harness().engine()).services(); }

    void addProvider() { window_ai_providers::addFakeModel(services(), model); }
    void forgetTheDefaultKey() { window_ai_providers::forgetTheDefaultKey(services()); }

    // Pushes the page and waits until its providers are loaded.
    bool openPage()
    {
        window.router().push(AppRoutes::aiCreation);
        // The controller is null until the pushed route is on top with a controller of this type;
        // a timeout makes the result false.
        return QTest::qWaitFor([this] { return controller() && !controller()->isLoading(); });
    }

    // With the fake model's provider: pushes the page and waits until the brief has the focus.
    bool openForm()
    {
        // Registered before the push, so the load that openPage waits for can already find it.
        addProvider();
        // Waiting for the focus matters because the tests type into the window, not into a named
        // field.
        return openPage() && QTest::qWaitFor([this] {
                   QQuickItem* prompt = item("ai-creation-prompt");
                   return prompt && prompt->hasActiveFocus();
               });
    }

    RouteEntry* contentTop()
    {
        return window.router().shell() ? window.router().shell()->branch(ShellBranch::Content).top() : nullptr;
    }

    AiContentCreationPageController* controller()
    {
        // The cast gives null when another kind of page is on top, so openPage keeps waiting
        // instead of reading a foreign controller.
        RouteEntry* top = contentTop();
        return top ? qobject_cast<AiContentCreationPageController*>(top->controller()) : nullptr;
    }

    const NoticeQueue& notices() { return EngineBootstrap::of(&window.harness().engine()).notices(); }
    QQuickWindow* quickWindow() { return window.harness().window(); }
    QQuickItem* item(const char* name) const { return window.visibleItem(QString::fromLatin1(name)); }

    SignedInWindow window;
    FakeAiProvider model{std::make_shared<SystemClock>()};
};

} // namespace

class AiCreationPageTest : public QObject {
    Q_OBJECT

private slots:
    // Without a usable default provider the page offers the way to the AI settings instead of the
    // form.
    void withoutAProviderTheSetupCardLeadsToTheSettings()
    {
        CreationWindow page;
        QVERIFY(page.open(900));
        page.forgetTheDefaultKey();
        QVERIFY(page.openPage());
        // The load has ended, but the card may appear a moment later, hence the retrying check;
        // the form is then ruled out.
        QTRY_VERIFY(page.item("aiCreationSetup"));
        QVERIFY(!page.item("ai-creation-prompt"));
        click(page.item("aiCreationSetupAction"));
        QTRY_COMPARE(page.window.router().location(), AppRoutes::aiSettings);
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // The brief has the focus; the pickers stand side by side once the window minus 48 is 720 wide.
    void theFormFollowsTheWidth_data()
    {
        // The edge is tested from both sides: 767 - 48 = 719 stacks the pickers, 768 - 48 = 720
        // sets them side by side.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("600") << 600 << false;
        QTest::newRow("767") << 767 << false;
        QTest::newRow("768") << 768 << true;
        QTest::newRow("1300") << 1300 << true;
    }

    void theFormFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        CreationWindow page;
        QVERIFY(page.open(width));
        QVERIFY(page.openForm());
        QQuickItem* project = page.item("aiCreationProject");
        QQuickItem* provider = page.item("aiCreationProvider");
        QCOMPARE(project->y() == provider->y(), sideBySide);
        // Equal y alone would also hold for pickers lying over each other, so the first must end
        // before the second starts; stacked pickers skip this check.
        QVERIFY(project->x() + project->width() <= provider->x() || !sideBySide);
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // Typed, generated, previewed and created: the new item's page opens; the model was asked once.
    void aBriefBecomesAnItemThroughThePreview()
    {
        CreationWindow page;
        QVERIFY(page.open(1300));
        page.model.script(FakeAiProvider::completion(draftAnswer));
        QVERIFY(page.openForm());
        typeText(page.quickWindow(), QStringLiteral("夜跑"));
        click(page.item("generate-ai-content"));
        QTRY_VERIFY(page.item("confirmImport"));
        QCOMPARE(int(page.model.requests().size()), 1);
        click(page.item("confirmImport"));
        // The new item's id isn't known here, so the path's prefix is checked, and the creation
        // page's own route is ruled out in case it shares that prefix.
        QTRY_VERIFY(page.contentTop() && page.contentTop()->location().startsWith(QStringLiteral("/content/"))
                    && page.contentTop()->location() != AppRoutes::aiCreation);
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    void aBlankBriefShowsItsNoticeAndAsksNothing()
    {
        CreationWindow page;
        QVERIFY(page.open(900));
        QVERIFY(page.openForm());
        click(page.item("generate-ai-content"));
        QTRY_COMPARE(page.notices().message(), AiContentCreationPageController::missingPromptNotice);
        QVERIFY(page.notices().problem());
        // Checked after the notice has appeared, so the click is known to have been handled.
        QVERIFY(page.model.requests().isEmpty());
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // A provider's refusal shows as its own notice, and the brief stays as typed.
    void aProviderFailureShowsItsMessage()
    {
        CreationWindow page;
        QVERIFY(page.open(900));
        // The notice must be the app's own text for a rejected key, not the "bad key" that came
        // with status 401.
        page.model.script(FakeAiProvider::error(401, QStringLiteral("bad key")));
        QVERIFY(page.openForm());
        typeText(page.quickWindow(), QStringLiteral("夜跑"));
        click(page.item("generate-ai-content"));
        QTRY_COMPARE(page.notices().message(), QStringLiteral("API Key 无效或无权访问该模型。"));
        QVERIFY(page.notices().problem());
        QCOMPARE(page.controller()->prompt(), QStringLiteral("夜跑"));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // Escape anywhere on the page, the brief included, goes back to the board.
    void escapeGoesBack()
    {
        CreationWindow page;
        QVERIFY(page.open(900));
        QVERIFY(page.openForm());
        // The key goes to the window while the brief has the focus, so the text field must not
        // swallow it.
        QTest::keyClick(page.quickWindow(), Qt::Key_Escape);
        QTRY_COMPARE(page.window.router().location(), QStringLiteral("/content"));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }
};

CORVADI_TEST(AiCreationPageTest)
#include "ai_creation_page_test.moc"
