/*
 * Wires the application together. A registry holds one factory per service, and the factories
 * fetch what they need from that registry, which links the database and user session through
 * repositories and services to the view models. The constructor declares the factories, `startUp`
 * later connects the window and the start-up coordinator, and the theme methods join the stored
 * theme mode with the system's appearance. On destruction the start-up coordinator goes first,
 * then the registry is torn down, while the environment and frames that services use still exist.
 */
#include "app.h"

#include "app_startup_coordinator.h"
#include "core/config/app_endpoints.h"
#include "core/database/app_database.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/channel_messenger.h"
#include "core/platform/method_channel.h"
#include "core/platform/plugin_registry.h"
#include "core/router/app_router.h"
#include "core/theme/active_theme.h"
#include "core/theme/app_theme.h"
#include "core/theme/system_appearance.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_mode_store_factory_io.h"
#include "core/view_model/data_changes.h"
#include "features/ai/provider/ai_provider_settings_view_model.h"
#include "features/ai/repository/session_ai_provider_config_repository.h"
#include "features/ai/service/ai_content_provider.h"
#include "features/ai/service/ai_http_transport_io.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/auth/sign_in_objects.h"
#include "features/content/ai_creation/service/ai_content_creation_service.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/content/provider/content_view_model.h"
#include "features/content/repository/session_content_repository.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/repository/session_teleprompter_preferences_repository.h"
#include "features/content/recording/service/recording_permission_service.h"
#include "features/content/recording/service/recording_service.h"
#include "features/content/recording/service/teleprompter_window_service.h"
#include "features/content/repository/session_content_source_repository.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/dashboard/repository/session_today_repository.h"
#include "features/inbox/conversion/repository/session_conversion_repository.h"
#include "features/inbox/conversion/service/inbox_conversion_service.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "features/inbox/repository/inbox_repository.h"
#include "features/inbox/repository/session_inbox_repository.h"
#include "features/integrations/service/secret_store.h"
#include "features/projects/provider/milestones_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/projects/repository/session_milestone_repository.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/settings/provider/settings_view_model.h"
#include "features/settings/repository/session_settings_repository.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "features/tasks/repository/session_task_repository.h"
#include "features/tasks/service/task_change_service.h"
#include "routes/app_route_pages.h"
#include "sync_objects.h"

#include <QQmlEngine>

namespace {

// The planning repositories share their collaborators; each makes its own data sources.
PlanningCollaborators planningCollaborators(ServiceRegistry& services, Clock& clock)
{
    // Filled by position, so the order has to match the fields of `PlanningCollaborators`. Each
    // caller gets references to the same shared session, database, coordinator and announcer, not
    // objects of its own.
    return {services.get<UserSession>(), services.get<AppDatabase>(), services.get<ContentSyncCoordinator>(),
            services.get<DataChanges>(), clock};
}

} // namespace

// The base is initialised first and reads `environment.clock` while `environment` is still whole;
// the move into `environment_` comes after it. From then on the factories use `environment_`,
// since the parameter has been emptied.
AppBootstrap::AppBootstrap(QQmlEngine& engine, AppEnvironment environment)
    : EngineBootstrap(engine, environment.clock)
    , environment_(std::move(environment))
    , systemAppearance_(std::make_unique<SystemAppearance>())
{
    // Comes last, when the members the factories reach through `this` have been initialised.
    declareServices();
}

AppBootstrap::~AppBootstrap()
{
    // The start-up coordinator follows the auth controller, which the wiring list owns.
    startup_.reset();
    // Done in the destructor's body and not left to the members, because the clean-up functions
    // and the services may still use `environment_` and `frames_`, which are destroyed only after
    // the body ends.
    services_.tearDown();
}

// Gives pages and other code that hold only an engine the way back to the application's objects.
// The engine has to be the one this bootstrap was created for.
AppBootstrap& AppBootstrap::of(QQmlEngine* engine)
{
    // The cast gives null when the engine's bootstrap is of another class, as with an engine that
    // has a plain `EngineBootstrap`.
    auto* bootstrap = qobject_cast<AppBootstrap*>(&EngineBootstrap::of(engine));
    if (!bootstrap) {
        // `qFatal` ends the process, so the null pointer is not dereferenced below.
        qFatal("Only the main window's engine holds the application's objects.");
    }
    return *bootstrap;
}

// Each declaration pairs a type with the factory that makes it and, where the object has to be
// shut down explicitly, a second function that closes or disposes of it. The type in angle
// brackets is the key for `get`, often an interface whose implementation is named only here. Apart
// from the router, which hands the whole registry to its pages, a factory fetches only services
// declared above it; keep new declarations in that order, or teardown may remove something still
// in use.
void AppBootstrap::declareServices()
{
    // Opening starts in the background at creation; the first statements wait for it.
    services_.declare<AppDatabase>(
        [this](ServiceRegistry&) {
            // The folders and the worker come from the environment, so whoever creates the
            // bootstrap decides where the data lies and how jobs are run.
            return AppDatabase::openDefault(environment_.paths, environment_.databaseWorker);
        },
        [](AppDatabase& database) { database.close(); });
    // Declared early, so it outlives every view model that follows it, the pages' included.
    services_.declare<DataChanges>([](ServiceRegistry&) { return std::make_unique<DataChanges>(); });
    services_.declare<RecordingServiceFactory>(
        [](ServiceRegistry&) { return std::make_unique<DefaultRecordingServiceFactory>(); });
    services_.declare<RecordingPermissionService>([this](ServiceRegistry&) {
        // The channel is made on this engine's messenger, so the permission calls go to the
        // platform side that is attached to the same engine.
        return std::make_unique<PermissionHandlerRecordingPermissionService>(
            MethodChannel(QStringLiteral("ostrel/capture_permissions"), ChannelMessenger::of(engine())));
    });
    services_.declare<TeleprompterWindowService>(
        [this](ServiceRegistry&) { return createDefaultTeleprompterWindowService(ChannelMessenger::of(engine())); },
        [](TeleprompterWindowService& service) { service.dispose(); });
    services_.declare<UserRepository>([this](ServiceRegistry& services) {
        // Declared as `UserRepository`, so other factories have to ask for the interface and not
        // for `LocalUserRepository`. The clock is passed by reference and stays owned by the
        // environment.
        return std::make_unique<LocalUserRepository>(services.get<AppDatabase>(), *environment_.clock);
    });
    services_.declare<UserSession>(
        [](ServiceRegistry& services) { return std::make_unique<UserSession>(services.get<UserRepository>()); });
    // A copy of the environment's endpoints, kept in the registry so that sign-in and sync are set
    // up from the same object.
    services_.declare<AppEndpoints>(
        [this](ServiceRegistry&) { return std::make_unique<AppEndpoints>(environment_.endpoints); });
    services_.declare<AuthController>(
        [this](ServiceRegistry& services) {
            // Sign-in gets the same `UserSession` as the repositories and view models, so a change
            // of user made there is the one they see.
            return createSignInObjects(services.get<AppEndpoints>(), services.get<UserSession>(),
                                       ChannelMessenger::of(engine()), PluginRegistry::of(engine()),
                                       environment_.clock);
        },
        [](AuthController& controller) { controller.dispose(); });
    // Starts at "/login" and follows the sign-in state from then on.
    services_.declare<AppRouter>([this](ServiceRegistry& services) {
        // Held by reference in the router's check below. That is sound because the controller is
        // declared before the router and so outlives it.
        auto& auth = services.get<AuthController>();
        // The check is a function and not a stored flag: the router reads the current status
        // whenever it calls it. `frames_` goes both to the pages and to the router itself.
        auto router = std::make_unique<AppRouter>(
            appRoutePages(services, PluginRegistry::of(engine()), frames_, environment_.clock),
            [&auth] { return auth.status() == AuthStatus::authenticated; }, frames_);
        // Without this connection a sign-in or sign-out would change the status but leave the user
        // on the old page until something else made the router check again. With the router as
        // receiver, Qt drops the connection when the router is destroyed.
        connect(&auth, &AuthController::changed, router.get(), &AppRouter::refreshRedirect);
        return router;
    });
    // Its push and pull stages take the progress service once the cloud forms exist.
    services_.declare<ContentSyncCoordinator>(
        [this](ServiceRegistry& services) {
            // The coordinator is built from the sign-in controller as well as the session, so both
            // have to be declared above. It also gets the shared announcer, the same one the view
            // models are given.
            return createSyncObjects(services.get<AppEndpoints>(), services.get<AppDatabase>(),
                                     services.get<DataChanges>(), services.get<AuthController>(),
                                     services.get<UserSession>(), environment_.clock);
        },
        [](ContentSyncCoordinator& sync) { sync.dispose(); });
    services_.declare<TaskRepository>([this](ServiceRegistry& services) {
        // As with the other planning repositories, the collaborators include the sync coordinator,
        // through whose outbox local changes are recorded for the push.
        return std::make_unique<SessionTaskRepository>(planningCollaborators(services, *environment_.clock));
    });
    // One instance serves both the task list and the today page, so task changes from either take
    // the same path.
    services_.declare<TaskChangeService>(
        [](ServiceRegistry& services) { return std::make_unique<TaskChangeService>(services.get<TaskRepository>()); });
    services_.declare<ProjectRepository>([this](ServiceRegistry& services) {
        return std::make_unique<SessionProjectRepository>(planningCollaborators(services, *environment_.clock));
    });
    services_.declare<MilestoneRepository>([this](ServiceRegistry& services) {
        return std::make_unique<SessionMilestoneRepository>(planningCollaborators(services, *environment_.clock));
    });
    services_.declare<ContentRepository>([this](ServiceRegistry& services) {
        return std::make_unique<SessionContentRepository>(planningCollaborators(services, *environment_.clock));
    });
    services_.declare<ContentSourceRepository>([](ServiceRegistry& services) {
        return std::make_unique<SessionContentSourceRepository>(services.get<UserSession>(),
                                                                services.get<AppDatabase>());
    });
    services_.declare<ContentIngestionService>([](ServiceRegistry& services) {
        // Works through the project and content repositories and gets no database of its own, so
        // whatever it stores passes through their rules.
        return std::make_unique<ContentIngestionService>(services.get<UserSession>(), services.get<ProjectRepository>(),
                                                         services.get<ContentRepository>());
    });
    services_.declare<ContentImportParser>(
        [this](ServiceRegistry&) { return std::make_unique<ContentImportParser>(*environment_.clock); });
    services_.declare<ContentViewModel>(
        [](ServiceRegistry& services) {
            // Gets the coordinator beside the repository, unlike the task and project view models,
            // which are given only the announcer for news of changes.
            return std::make_unique<ContentViewModel>(services.get<UserSession>(), services.get<ContentRepository>(),
                                                      services.get<ContentSyncCoordinator>(),
                                                      services.get<DataChanges>());
        },
        [](ContentViewModel& viewModel) { viewModel.dispose(); });
    services_.declare<InboxRepository>([this](ServiceRegistry& services) {
        return std::make_unique<SessionInboxRepository>(planningCollaborators(services, *environment_.clock));
    });
    services_.declare<InboxViewModel>(
        [](ServiceRegistry& services) {
            return std::make_unique<InboxViewModel>(services.get<UserSession>(), services.get<InboxRepository>(),
                                                    services.get<ContentSyncCoordinator>(),
                                                    services.get<DataChanges>());
        },
        [](InboxViewModel& viewModel) { viewModel.dispose(); });
    services_.declare<SettingsRepository>([this](ServiceRegistry& services) {
        // Built without the planning collaborators: it gets neither the sync coordinator nor the
        // announcer. A setting that should be synced or announced would need them passed in here.
        return std::make_unique<SessionSettingsRepository>(services.get<UserSession>(), services.get<AppDatabase>(),
                                                           *environment_.clock);
    });
    services_.declare<AiProviderConfigRepository>([this](ServiceRegistry& services) {
        // Takes the session and database but no secret store; the secrets have their own service,
        // declared further down.
        return std::make_unique<SessionAiProviderConfigRepository>(services.get<UserSession>(),
                                                                   services.get<AppDatabase>(), *environment_.clock);
    });
    services_.declare<SettingsViewModel>(
        [](ServiceRegistry& services) {
            return std::make_unique<SettingsViewModel>(services.get<UserSession>(), services.get<SettingsRepository>());
        },
        [](SettingsViewModel& viewModel) { viewModel.dispose(); });
    services_.declare<TeleprompterPreferencesRepository>([this](ServiceRegistry& services) {
        return std::make_unique<SessionTeleprompterPreferencesRepository>(
            services.get<UserSession>(), services.get<AppDatabase>(), *environment_.clock);
    });
    services_.declare<RecordingPreferencesViewModel>(
        [](ServiceRegistry& services) {
            // Depends on the teleprompter preferences through the interface declared just above,
            // so that repository has to stay ahead of it.
            return std::make_unique<RecordingPreferencesViewModel>(services.get<UserSession>(),
                                                                   services.get<TeleprompterPreferencesRepository>());
        },
        [](RecordingPreferencesViewModel& viewModel) { viewModel.dispose(); });
    // Follows the signed-in user's stored theme and mirrors it into the device file.
    services_.declare<ThemeController>([this](ServiceRegistry& services) {
        // Built on the settings view model, so asking for the theme also brings up the session,
        // the settings repository and the database behind it. The store gets the application
        // support folder, separate from the database.
        return std::make_unique<ThemeController>(services.get<SettingsViewModel>(),
                                                 createThemeModeStore(environment_.paths.applicationSupport));
    });
    services_.declare<TasksViewModel>(
        [this](ServiceRegistry& services) {
            // `TaskRepository` and `TaskChangeService` arrive separately, but the service was
            // itself built on that same repository, so both work on the same data.
            return std::make_unique<TasksViewModel>(services.get<UserSession>(), services.get<TaskRepository>(),
                                                    services.get<TaskChangeService>(), services.get<DataChanges>(),
                                                    environment_.clock);
        },
        [](TasksViewModel& viewModel) { viewModel.dispose(); });
    services_.declare<ProjectsViewModel>(
        [](ServiceRegistry& services) {
            return std::make_unique<ProjectsViewModel>(services.get<UserSession>(), services.get<ProjectRepository>(),
                                                       services.get<DataChanges>());
        },
        [](ProjectsViewModel& viewModel) { viewModel.dispose(); });
    services_.declare<MilestonesViewModel>(
        [](ServiceRegistry& services) {
            return std::make_unique<MilestonesViewModel>(services.get<UserSession>(),
                                                         services.get<MilestoneRepository>());
        },
        [](MilestonesViewModel& viewModel) { viewModel.dispose(); });
    services_.declare<TodayRepository>([](ServiceRegistry& services) {
        // Has no database access of its own: it puts the day together from the task, project,
        // content and milestone repositories, which is why it is declared after all four.
        return std::make_unique<SessionTodayRepository>(services.get<UserSession>(), services.get<TaskRepository>(),
                                                        services.get<ProjectRepository>(),
                                                        services.get<ContentRepository>(),
                                                        services.get<MilestoneRepository>());
    });
    services_.declare<TodayViewModel>(
        [this](ServiceRegistry& services) {
            // Shares `TaskChangeService` and the announcer with `TasksViewModel`, so a change made
            // on one page can reach the other.
            return std::make_unique<TodayViewModel>(services.get<UserSession>(), services.get<TodayRepository>(),
                                                    services.get<TaskChangeService>(), services.get<DataChanges>(),
                                                    environment_.clock);
        },
        [](TodayViewModel& viewModel) { viewModel.dispose(); });
    // Receives only the engine's messenger and not the database, so secrets are handled on the
    // platform side of the channel.
    services_.declare<SecretStore>(
        [this](ServiceRegistry&) { return std::make_unique<PlatformSecretStore>(ChannelMessenger::of(engine())); });
    services_.declare<AiProviderSecretService>([](ServiceRegistry& services) {
        // Combines the store with the session, which lets it tell apart the secrets of different
        // users.
        return std::make_unique<AiProviderSecretService>(services.get<UserSession>(), services.get<SecretStore>());
    });
    services_.declare<AiContentProvider>([this](ServiceRegistry&) {
        // The provider takes ownership of the transport. The same provider serves content creation
        // and the provider settings, so both send their requests through one transport.
        return std::make_unique<OpenAiCompatibleContentProvider>(createAiHttpTransport(environment_.clock));
    });
    services_.declare<AiContentCreationService>([this](ServiceRegistry& services) {
        // `Services` is filled by position with references, so the order has to match its fields,
        // and everything listed has to outlive the creation service.
        return std::make_unique<AiContentCreationService>(AiContentCreationService::Services{
            services.get<SettingsRepository>(), services.get<AiProviderConfigRepository>(),
            services.get<AiProviderSecretService>(), services.get<AiContentProvider>(), *environment_.clock});
    });
    services_.declare<ConversionRepository>([this](ServiceRegistry& services) {
        return std::make_unique<SessionConversionRepository>(planningCollaborators(services, *environment_.clock));
    });
    services_.declare<InboxConversionService>([](ServiceRegistry& services) {
        // Joins content creation, conversion, inbox and ingestion, so it is declared after all of
        // them; moving one below it would break the order that teardown relies on.
        return std::make_unique<InboxConversionService>(
            services.get<AiContentCreationService>(), services.get<ConversionRepository>(),
            services.get<InboxRepository>(), services.get<ContentIngestionService>());
    });
    services_.declare<AiProviderSettingsViewModel>(
        [](ServiceRegistry& services) {
            // Edits the configuration and the secret through separate objects, and holds the
            // content provider too, so it can reach the service being configured.
            return std::make_unique<AiProviderSettingsViewModel>(
                services.get<UserSession>(), services.get<AiProviderConfigRepository>(),
                services.get<AiProviderSecretService>(), services.get<AiContentProvider>());
        },
        [](AiProviderSettingsViewModel& viewModel) { viewModel.dispose(); });
}

AppRouter& AppBootstrap::router()
{
    return services_.get<AppRouter>();
}

// Connects what needs a real window. The services are declared in the constructor, but frames and
// the application's lifecycle are hooked up only here.
void AppBootstrap::startUp(QQuickWindow& window)
{
    // `startup_` doubles as the mark that start-up has happened; a second call returns before it
    // can attach another window or replace the running coordinator.
    if (startup_) {
        return;
    }
    // Attached before the start-up coordinator receives `frames_`, so that it begins with a frame
    // source that has a window.
    frames_.attach(window);
    // Set before the next statement, which dereferences it. The start-up coordinator keeps using
    // it, and the destructor resets `startup_` while this member still exists.
    lifecycle_ = AppLifecycle::ofGuiApplication();
    // The sync is passed as a function that looks up the coordinator when called, so starting a
    // pass is left to the start-up coordinator and nothing is synced here.
    startup_ = std::make_unique<AppStartupCoordinator>(
        services_.get<AuthController>(), [this] { return services_.get<ContentSyncCoordinator>().syncNow(); },
        *lifecycle_, frames_, *environment_.clock);
}

// Gives the theme for the first frame, before `followTheme` has connected anything. It is worked
// out from the same two inputs as later updates, so the first frame and the updates cannot
// disagree on the rule.
const AppTheme& AppBootstrap::initialTheme()
{
    return appThemeFor(services_.get<ThemeController>().mode(), systemAppearance_->isDark());
}

// Keeps `theme` up to date but does not set it once at the start; the caller takes the first value
// from `initialTheme`.
void AppBootstrap::followTheme(ActiveTheme& theme)
{
    auto& controller = services_.get<ThemeController>();
    // Reads both inputs afresh on each call, so the result does not depend on which of them
    // changed or in what order.
    const auto update = [&theme, &controller, this] {
        theme.show(appThemeFor(controller.mode(), systemAppearance_->isDark()));
    };
    // `theme` is the receiver in both connections, so Qt drops them when it is destroyed and
    // `update` is not run on a dangling reference.
    connect(&controller, &ThemeController::modeChanged, &theme, update);
    // Also needed when the stored mode stays the same, because the result depends on `isDark` as
    // well and the controller would not report a change of the system's appearance.
    connect(systemAppearance_.get(), &SystemAppearance::changed, &theme, update);
}
