#include "app.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "core/platform/clock.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/dashboard/signed_in_window.h"
#include "features/inbox/conversion/presentation/inbox_conversion_page_controller.h"
#include "support/coroutine_runner.h"
#include "support/fake_ai_provider.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

const QString draftAnswer = QStringLiteral(R"({"title":"第二集的节奏","script":"先给结论。","topics":["剪辑"]})");
// The seed's discussion summary, still unconverted.
const QString seededItem = QStringLiteral("0195e4c2-1b0a-7500-8000-000000000002");

// The creator-week window with the fake model as the default provider, then the item's conversion
// page over the material library.
struct ConversionWindow {
    bool open(int width)
    {
        if (!window.open(width)) {
            return false;
        }
        window.router().go(QStringLiteral("/inbox"));
        AiProviderDraft draft;
        draft.providerName = QStringLiteral("Local");
        draft.baseUrl = model.origin() + QStringLiteral("/v1");
        draft.model = QStringLiteral("qwen-plus");
        draft.isDefaultForContent = true;
        ServiceRegistry& services = AppBootstrap::of(&window.harness().engine()).services();
        const AiProviderConfig config = await(services.get<AiProviderConfigRepository>().create(draft));
        await(services.get<AiProviderSecretService>().saveApiKey(config.id, QStringLiteral("sk-ui-test-1234")));
        window.router().push(AppRoutes::inboxConversion(seededItem));
        return QTest::qWaitFor([this] { return controller() && !controller()->isLoading(); });
    }

    InboxConversionPageController* controller()
    {
        RouteEntry* top = window.router().shell() ? window.router().shell()->branch(ShellBranch::Inbox).top() : nullptr;
        return top ? qobject_cast<InboxConversionPageController*>(top->controller()) : nullptr;
    }

    QQuickWindow* quickWindow() { return window.harness().window(); }
    QQuickItem* item(const char* name) const { return window.visibleItem(QString::fromLatin1(name)); }

    SignedInWindow window;
    FakeAiProvider model{std::make_shared<SystemClock>()};
};

void press(ConversionWindow& page, const char* button)
{
    page.item(button)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(page.quickWindow(), Qt::Key_Space);
}

} // namespace

class InboxConversionPageTest : public QObject {
    Q_OBJECT

private slots:
    // Draft V1, a revision by the feedback's Enter, then the confirm opens the new item; the buttons
    // below the fold are pressed by the keyboard.
    void anItemBecomesContentThroughItsRevisions()
    {
        ConversionWindow page;
        page.model.script(FakeAiProvider::completion(draftAnswer));
        page.model.script(FakeAiProvider::completion(draftAnswer));
        QVERIFY(page.open(1300));
        QTRY_VERIFY(page.item("inboxConversionSetup"));
        press(page, "inboxConversionGenerate");
        QTRY_VERIFY(page.item("inboxConversionEditor"));
        QCOMPARE(page.controller()->revisionChips().size(), 1);
        page.item("inboxConversionFeedback")->forceActiveFocus();
        typeText(page.quickWindow(), QStringLiteral("更短"));
        QTest::keyClick(page.quickWindow(), Qt::Key_Return);
        QTRY_COMPARE(page.controller()->revisionChips().size(), 2);
        QCOMPARE(page.controller()->feedback(), QString());
        press(page, "inboxConversionConfirm");
        QTRY_VERIFY(page.window.router().location().startsWith(QStringLiteral("/content/")));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }

    // An older revision restored from the keyboard, then the conversion given up by pointer, which
    // leaves for the item's page.
    void aRestoreThenACancelLeavesForTheItem()
    {
        ConversionWindow page;
        page.model.script(FakeAiProvider::completion(draftAnswer));
        page.model.script(FakeAiProvider::completion(draftAnswer));
        QVERIFY(page.open(900));
        QTRY_VERIFY(page.item("inboxConversionSetup"));
        press(page, "inboxConversionGenerate");
        QTRY_VERIFY(page.item("inboxConversionFeedback"));
        page.controller()->setFeedback(QStringLiteral("更短"));
        press(page, "inboxConversionRevise");
        QTRY_COMPARE(page.controller()->revisionChips().size(), 2);
        press(page, "inboxConversionRevision");
        QTRY_VERIFY(page.controller()->isHistorical());
        press(page, "inboxConversionRestore");
        QTRY_COMPARE(page.controller()->revisionChips().size(), 3);
        QVERIFY(!page.controller()->isHistorical());
        click(page.item("inboxConversionCancel"));
        QTRY_VERIFY(page.item("dialogPrimary"));
        click(page.item("dialogPrimary"));
        QTRY_COMPARE(page.window.router().location(), AppRoutes::inboxDetail(seededItem));
        QVERIFY_NO_QML_WARNINGS(page.window.harness());
    }
};

CORVADI_TEST(InboxConversionPageTest)
#include "inbox_conversion_page_test.moc"
