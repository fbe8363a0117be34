/*
 * Checks what the application builds at launch, what it builds only on demand and what goes away
 * with its engine. Each test but the last loads the main window in a harness of its own, and many
 * then reach the service registry through the engine. There isCreated has to be asked before get,
 * because get creates what it looks up. Other tests follow the sign-in state, the theme and a
 * notice as far as the window, and the last runs the teleprompter entry point on a bare engine.
 */
#include "app.h"
#include "core/config/app_endpoints.h"
#include "core/database/app_database.h"
#include "core/feedback/ostrel_notice.h"
#include "core/theme/active_theme.h"
#include "core/theme/theme_controller.h"
#include "features/ai/provider/ai_provider_settings_view_model.h"
#include "features/ai/repository/session_ai_provider_config_repository.h"
#include "features/ai/service/ai_content_provider.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/user_repository.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/dashboard/repository/session_today_repository.h"
#include "features/inbox/conversion/repository/session_conversion_repository.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "features/integrations/service/secret_store.h"
#include "features/projects/provider/milestones_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/projects/repository/session_milestone_repository.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "features/tasks/repository/session_task_repository.h"
#include "main.h"
#include "support/coroutine_runner.h"
#include "support/database_test_support.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

// Each private slot is one test case. As each has its own engine, a service created in one case
// does not count as created in the next.
class AppBootstrapTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowOpensTitledAndThemed()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        QVERIFY(harness.show());
        QCOMPARE(harness.window()->title(), QStringLiteral("Corvadi"));
        QCOMPARE(harness.window()->objectName(), QStringLiteral("ostrelApp"));
        QVERIFY(harness.find<QQuickItem>(QStringLiteral("routedPage")));
        // Asked last, so that it covers the loading, the showing and the lookups above.
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void launchCreatesOnlyWhatTheFirstFrameNeeds()
    {
        // The window is loaded but not shown, so the checks describe what loading alone creates.
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
        QVERIFY(services.isCreated<AppDatabase>());
        QVERIFY(services.isCreated<UserRepository>());
        QVERIFY(services.isCreated<UserSession>());
        QVERIFY(services.isCreated<AppEndpoints>());
        QVERIFY(services.isCreated<AuthController>());
        QVERIFY(services.isCreated<ThemeController>());
        // From here on the services must not exist yet; a failure means that something in the
        // launch path looked one up.
        QVERIFY(!services.isCreated<ContentSyncCoordinator>());
        QVERIFY(!services.isCreated<TaskRepository>());
        QVERIFY(!services.isCreated<ProjectRepository>());
        QVERIFY(!services.isCreated<MilestoneRepository>());
        QVERIFY(!services.isCreated<TasksViewModel>());
        QVERIFY(!services.isCreated<ProjectsViewModel>());
        QVERIFY(!services.isCreated<MilestonesViewModel>());
        QVERIFY(!services.isCreated<InboxViewModel>());
        QVERIFY(!services.isCreated<AiProviderSettingsViewModel>());
    }

    void planningRepositoriesAreCreatedOnFirstLookupWithTheSyncEngine()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
        // get gives a reference, so the pointer is null only when the registered implementation is
        // of another type.
        QVERIFY(dynamic_cast<SessionProjectRepository*>(&services.get<ProjectRepository>()));
        QVERIFY(services.isCreated<ContentSyncCoordinator>());
        // Has to stand before the lookup of TaskRepository below. It shows that the sync
        // coordinator comes with the project repository without bringing the task repository
        // along.
        QVERIFY(!services.isCreated<TaskRepository>());
        QVERIFY(dynamic_cast<SessionMilestoneRepository*>(&services.get<MilestoneRepository>()));
        QVERIFY(dynamic_cast<SessionTaskRepository*>(&services.get<TaskRepository>()));
    }

    void aiProviderConfigsAreCreatedOnFirstLookup()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
        // Must come before the lookup, which creates the repository.
        QVERIFY(!services.isCreated<AiProviderConfigRepository>());
        QVERIFY(dynamic_cast<SessionAiProviderConfigRepository*>(&services.get<AiProviderConfigRepository>()));
    }

    void conversionSessionsAreCreatedOnFirstLookup()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
        QVERIFY(!services.isCreated<ConversionRepository>());
        QVERIFY(dynamic_cast<SessionConversionRepository*>(&services.get<ConversionRepository>()));
    }

    void planningViewModelsAreCreatedOnFirstLookupAndDisposedWithTheEngine()
    {
        // Declared outside the block so that they outlast the harness; a QPointer turns null when
        // its object is destroyed.
        QPointer<TasksViewModel> tasks;
        QPointer<MilestonesViewModel> milestones;
        QPointer<TodayViewModel> today;
        {
            QmlHarness harness;
            QVERIFY(harness.loadMainWindow());
            ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
            // Looked up first, because the next checks show that it brings its own repository but
            // neither the task repository nor the projects view model. After the lookup of
            // TasksViewModel the task repository would exist anyway.
            milestones = &services.get<MilestonesViewModel>();
            QVERIFY(services.isCreated<MilestoneRepository>());
            QVERIFY(!services.isCreated<TaskRepository>());
            QVERIFY(!services.isCreated<ProjectsViewModel>());

            tasks = &services.get<TasksViewModel>();
            QVERIFY(services.isCreated<TaskRepository>());
            QVERIFY(services.isCreated<ContentSyncCoordinator>());
            // Signed out: nothing to show and nothing loading.
            QVERIFY(tasks->visibleTasks().isEmpty());
            QVERIFY(!tasks->isLoading());
            // The projects view model is created by this very lookup, which is why its absence was
            // checked earlier.
            QVERIFY(services.get<ProjectsViewModel>().projects().isEmpty());

            today = &services.get<TodayViewModel>();
            QVERIFY(dynamic_cast<SessionTodayRepository*>(&services.get<TodayRepository>()));
            QVERIFY(today->overview().tasks().isEmpty());
            QVERIFY(!today->isLoading());
        }
        // Leaving the block destroyed the harness and its engine. A view model owned by something
        // longer-lived would leave its pointer set and fail here.
        QVERIFY(tasks.isNull());
        QVERIFY(today.isNull());
        QVERIFY(milestones.isNull());
    }

    void theApiKeyServiceIsCreatedOnFirstLookupOverThePlatformStore()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
        QVERIFY(!services.isCreated<SecretStore>());
        QVERIFY(!services.isCreated<AiProviderSecretService>());
        // The result is not needed: the lookup itself shows that the service can be built from
        // what is registered.
        services.get<AiProviderSecretService>();
        QVERIFY(dynamic_cast<PlatformSecretStore*>(&services.get<SecretStore>()));
    }

    void theChatClientIsCreatedOnFirstLookup()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
        QVERIFY(!services.isCreated<AiContentProvider>());
        QVERIFY(dynamic_cast<OpenAiCompatibleContentProvider*>(&services.get<AiContentProvider>()));
    }

    void anUnconfiguredBuildWiresTheSyncEngineWithRemoteSyncOff()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ServiceRegistry& services = AppBootstrap::of(&harness.engine()).services();
        auto& sync = services.get<ContentSyncCoordinator>();
        // The capture holds its own copy of what outbox() gives, and the lambda runs with the
        // connection that writeNow passes in.
        const auto record = [outbox = sync.outbox()](SqlConnection& sql) {
            return outbox.markLocalChange(sql, SyncOperation::create,
                                          QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001"), SyncResourceType::task);
        };
        const LocalChangeReceipt receipt = writeNow(services.get<AppDatabase>(), record);
        // With remote sync off the change is not recorded for sending, and the receipt says so.
        QVERIFY(!receipt.recorded);
        // Awaited, so the test also requires that a sync with nothing to talk to comes to an end.
        await(sync.syncNow());
    }

    void signedOutLaunchRestoresAfterTheFirstFrameAndShowsTheLoginPage()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        auto& auth = AppBootstrap::of(&harness.engine()).services().get<AuthController>();
        // Has to be read before show: the restore waits for the first frame, so until then the
        // status is still loading.
        QCOMPARE(auth.status(), AuthStatus::loading);
        QVERIFY(harness.show());
        // The restore finishes through the event loop, so the status is polled instead of being
        // read once.
        QTRY_COMPARE(auth.status(), AuthStatus::unauthenticated);
        // Waited for first, because the next line dereferences the item it finds.
        QTRY_VERIFY(harness.find<QQuickItem>(QStringLiteral("loginPage")));
        QTRY_VERIFY(harness.find<QQuickItem>(QStringLiteral("loginNotConfigured"))->isVisible());
        // Asked only once the login page is there, when the choice between the two pages has been
        // made.
        QVERIFY(!harness.find<QQuickItem>(QStringLiteral("signedInPage")));
        // Signed out, the foreground sync asks for nothing, so the sync engine stays uncreated.
        QVERIFY(!AppBootstrap::of(&harness.engine()).services().isCreated<ContentSyncCoordinator>());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void teardownGoesWithTheEngine()
    {
        // Lives outside the block, so it can still be asked after the engine has gone.
        QPointer<ThemeController> controller;
        {
            QmlHarness harness;
            QVERIFY(harness.loadMainWindow());
            controller = &AppBootstrap::of(&harness.engine()).services().get<ThemeController>();
            // Shows that the pointer was set; otherwise the null check after the block would pass
            // with nothing destroyed.
            QVERIFY(controller);
        }
        QVERIFY(controller.isNull());
    }

    void themeModeChangesReachTheWindow()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        ActiveTheme& theme = AppBootstrap::of(&harness.engine()).activeTheme();
        auto& controller = AppBootstrap::of(&harness.engine()).services().get<ThemeController>();

        // Dark and then light, so that at least one step changes the window's color whichever mode
        // the launch began in.
        await(controller.setMode(ThemeMode::dark));
        // The flag must be right as soon as setMode has finished, while the colors and the window
        // may follow a little later and are polled.
        QVERIFY(theme.dark());
        QTRY_COMPARE(theme.colors(), AppColorTokens::dark());
        QTRY_COMPARE(harness.window()->color(), AppColorTokens::dark().background);

        await(controller.setMode(ThemeMode::light));
        QTRY_COMPARE(harness.window()->color(), AppColorTokens::light().background);
    }

    void noticesReachTheWindowsBar()
    {
        QmlHarness harness;
        QVERIFY(harness.loadMainWindow());
        QVERIFY(harness.show());
        showOstrelNotice(harness.window(), QStringLiteral("已保存"));
        auto* bar = harness.find<QQuickItem>(QStringLiteral("noticeBar"));
        // Checked before the bar is used, since the lines below dereference it.
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(harness.find<QObject>(QStringLiteral("noticeText"))->property("text").toString(),
                 QStringLiteral("已保存"));

        // The harness clock is moved on rather than waited for: 500 ms on it are expected to be
        // enough for the bar to hide, and only the update of the window is polled.
        harness.profile().clock()->advance(std::chrono::milliseconds(500));
        QTRY_VERIFY(!bar->isVisible());
    }

    void teleprompterEngineIsDarkAndHoldsNoApplicationObjects()
    {
        // A plain engine without the harness, as the panel also gives the entry point an engine of
        // its own.
        QQmlApplicationEngine engine;
        corvadi::teleprompterWindowMain(engine);
        // TeleprompterPanel takes the first root object as its window, so there must be exactly
        // one to leave no doubt which that is.
        QCOMPARE(engine.rootObjects().size(), 1);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("teleprompterWindowApp"));
        QCOMPARE(window->color(), AppColorTokens::dark().background);
        // findChild searches the engine's children at every depth, so a bootstrap, and with it a
        // service registry, would be found wherever it hung below the engine.
        QVERIFY(!engine.findChild<AppBootstrap*>());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
CORVADI_TEST(AppBootstrapTest)
#include "app_bootstrap_test.moc"
