/*
 * Maps routes to the QML document each one shows, the factory that makes its controller and the
 * function that hands objects to the document as properties. The table is built up front, but the
 * factories run later with the entry they serve, so they hold the registry by reference, and it
 * must outlive the table. Shared view models come from the registry, while the project detail,
 * content detail and recording pages make their own for each visit. Coroutine helpers that use a
 * view model after a wait hold it through a QPointer, as it may be gone by then.
 */
#include "route_pages.h"

#include "core/config/app_endpoints.h"
#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/router/shell_navigation.h"
#include "core/theme/theme_controller.h"
#include "core/utils/detached_task.h"
#include "features/auth/presentation/login_page_controller.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/content/presentation/content_detail_page_controller.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/provider/content_detail_view_model.h"
#include "features/content/provider/content_view_model.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/provider/recording_view_model.h"
#include "features/content/recording/repository/teleprompter_preferences_repository.h"
#include "features/content/recording/service/recording_permission_service.h"
#include "features/content/recording/service/recording_service.h"
#include "features/content/recording/service/teleprompter_window_service.h"
#include "features/content/repository/content_repository.h"
#include "features/content/repository/content_source_repository.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/presentation/today_page_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/design_system/presentation/design_preview_controller.h"
#include "features/project_detail/presentation/project_detail_page_controller.h"
#include "features/project_detail/provider/project_detail_view_model.h"
#include "features/projects/presentation/projects_page_controller.h"
#include "features/projects/provider/milestones_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/projects/repository/milestone_repository.h"
#include "features/projects/repository/project_repository.h"
#include "features/settings/provider/settings_view_model.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/tasks/presentation/tasks_page_controller.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "features/tasks/repository/task_repository.h"
#include "service_registry.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace {

using Action = std::function<QCoro::Task<>()>;

QUrl qmlPage(const QString& path)
{
    return QUrl(QStringLiteral("qrc:/Corvadi/") + path);
}

// The property name is a plain string that nothing checks at compile time, so renaming the
// property in a QML page means changing it here too.
QVariantMap viewModelAs(const QString& property, const RouteEntry& entry)
{
    return {{property, QVariant::fromValue(entry.viewModel())}};
}

RoutePage standIn(const QString& title)
{
    // The empty second member means that no controller is made: the page lives on the title and
    // the route match alone. The title is captured by copy because the parameter is gone when the
    // lambda runs.
    return {qmlPage(QStringLiteral("StandInPage.qml")), {},
            [title](const RouteEntry& entry) {
                return QVariantMap{{QStringLiteral("title"), title},
                                   {QStringLiteral("branchRoot"), entry.match().isBranchRoot}};
            }};
}

RoutePage loginPage(ServiceRegistry& services)
{
    return {qmlPage(QStringLiteral("features/auth/presentation/LoginPage.qml")),
            [&services](RouteEntry&) {
                // Whether the endpoints are configured is asked when the controller is made, not
                // when the route table is built.
                return std::make_unique<LoginPageController>(services.get<AuthController>(),
                                                             services.get<AppEndpoints>().isConfigured());
            },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

RoutePage designPreviewPage(ServiceRegistry& services)
{
    return {qmlPage(QStringLiteral("features/design_system/presentation/DesignPreviewPage.qml")),
            [&services](RouteEntry&) { return std::make_unique<DesignPreviewController>(services.get<ThemeController>()); },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

// The lists a destination reloads when it is chosen; branches whose view model does not exist yet
// reload nothing.
DashboardShellController::BranchReloads branchReloads(ServiceRegistry& services)
{
    // The index is the branch. Index 1 is left unset, so choosing that destination reloads
    // nothing; a new entry must use the branch's own index, not the next free one.
    DashboardShellController::BranchReloads reloads;
    // The view model is looked up when the reload runs, so building the shell does not ask the
    // registry for it. The same holds for the entries below.
    reloads[0] = [&services] { return services.get<TodayViewModel>().refresh(); };
    reloads[2] = [&services] { return services.get<TasksViewModel>().refresh(); };
    reloads[3] = [&services] { return services.get<ProjectsViewModel>().refresh(); };
    // Content calls syncThenRefresh where the other three branches call a plain refresh.
    reloads[4] = [&services] { return services.get<ContentViewModel>().syncThenRefresh(); };
    return reloads;
}

RoutePage shellPage(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("features/dashboard/presentation/DashboardShell.qml")),
            [&services, clock](RouteEntry& entry) {
                // Fits shell entries only, since entry.shell() is dereferenced. The controller is
                // given *clock and not the shared pointer; the copy captured by this factory keeps
                // the clock alive as long as the factory exists.
                return std::make_unique<DashboardShellController>(
                    *entry.shell(),
                    DashboardShellController::Services{
                        services.get<UserSession>(), services.get<ThemeController>(), *clock,
                        [&services] { return services.get<AuthController>().logout(); }, branchReloads(services)});
            },
            [](const RouteEntry& entry) {
                // The shell document needs two objects, the navigation as well as the controller,
                // so viewModelAs with its single property is not enough here.
                return QVariantMap{{QStringLiteral("navigation"), QVariant::fromValue(entry.shell())},
                                   {QStringLiteral("controller"), QVariant::fromValue(entry.viewModel())}};
            }};
}

Action syncNow(ServiceRegistry& services)
{
    // Gives back an action and starts nothing: the coordinator is looked up and the pass begins
    // each time the page calls it.
    return [&services] { return services.get<ContentSyncCoordinator>().syncNow(); };
}

// Reloads the content list and gives its items, for the task editor's content choice; none when
// the app closed during the reload.
QCoro::Task<QList<ContentItem>> reloadedContents(ContentViewModel& contents)
{
    // Taken before the wait, because a QPointer turns null only for an object that it already
    // tracks when the object is destroyed. After the co_await, the contents reference must not be
    // used directly.
    const QPointer<ContentViewModel> alive(&contents);
    co_await contents.refresh();
    co_return alive ? alive->items() : QList<ContentItem>();
}

RoutePage tasksPage(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("features/tasks/presentation/TasksPage.qml")),
            [&services, clock](RouteEntry&) {
                // Both are references to objects in the registry, so the lambdas that capture them
                // by reference stay valid after this factory returns. With local pointers or
                // copies, the same captures would dangle.
                auto& milestones = services.get<MilestonesViewModel>();
                auto& contents = services.get<ContentViewModel>();
                return std::make_unique<TasksPageController>(
                    TasksPageController::Services{
                        services.get<TasksViewModel>(), services.get<TodayViewModel>(),
                        services.get<ProjectsViewModel>(),
                        [&milestones](QString projectId) { return milestones.milestonesOf(std::move(projectId)); },
                        [&contents] { return reloadedContents(contents); }, syncNow(services)},
                    clock);
            },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

// The page reads the app-wide Today view model; its refresh waits for a sync pass first.
RoutePage todayPage(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("features/dashboard/presentation/TodayPage.qml")),
            [&services, clock](RouteEntry&) {
                // The page gets the shared Today view model, so a reload started elsewhere, such
                // as by reloadTaskViews, shows here as well. The clock goes in as a shared
                // pointer, which lets the controller hold it too.
                return std::make_unique<TodayPageController>(services.get<TodayViewModel>(), syncNow(services), clock);
            },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

RoutePage projectsPage(ServiceRegistry& services)
{
    return {qmlPage(QStringLiteral("features/projects/presentation/ProjectsPage.qml")),
            [&services](RouteEntry&) {
                // Works on the shared project and task view models, so what this page loads is
                // also what the other pages using them see.
                return std::make_unique<ProjectsPageController>(services.get<ProjectsViewModel>(),
                                                                services.get<TasksViewModel>(), syncNow(services));
            },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

// After a task changed on a project's page, the other views of tasks reload together.
Action reloadTaskViews(ServiceRegistry& services)
{
    // The registry is used only before the first co_await. Captures live in the lambda object and
    // not in the coroutine's frame, so reading services after a wait would need that object to be
    // still there.
    return [&services]() -> QCoro::Task<> {
        // A QCoro task starts running when it is called, so these three lines set all the reloads
        // going before any is awaited. Writing co_await on each call instead would run them one
        // after another.
        QCoro::Task<> tasks = services.get<TasksViewModel>().refresh();
        QCoro::Task<> today = services.get<TodayViewModel>().refresh();
        QCoro::Task<> projects = services.get<ProjectsViewModel>().refresh();
        // The order of the awaits does not matter for the result, since this ends when the last
        // reload is done. If the reloads wait side by side for 30, 50 and 20 ms, the whole takes
        // about 50 ms and not 100.
        co_await std::move(tasks);
        co_await std::move(today);
        co_await std::move(projects);
    };
}

// Each visit gets its own view model, loaded at once and owned by the page's controller.
RoutePage projectDetailPage(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("features/project_detail/presentation/ProjectDetailPage.qml")),
            [&services, clock](RouteEntry& entry) {
                // Created without a parent because its owner, the controller, needs the view model
                // in its own constructor; setParent below hands it over.
                auto* viewModel = new ProjectDetailViewModel(
                    services.get<UserSession>(), entry.parameter(QStringLiteral("projectId")),
                    ProjectDetailViewModel::Repositories{services.get<ProjectRepository>(),
                                                         services.get<MilestoneRepository>(),
                                                         services.get<TaskRepository>(), services.get<ContentRepository>()},
                    clock);
                // The controller works on the view model by reference, next to the two actions
                // that reach beyond this page: a sync pass and the reload of the shared task
                // views.
                auto controller = std::make_unique<ProjectDetailPageController>(
                    *viewModel, clock, syncNow(services), reloadTaskViews(services));
                // QObject deletes its children in its base destructor, after the controller's own
                // destructor body and members are done. The view model is therefore still there
                // while the controller is taken down.
                viewModel->setParent(controller.get());
                // The load begins in this call and runs to its first wait, then goes on by itself,
                // so the page can appear before its data is there. Starting it after the
                // controller is built means early change signals find the controller in place.
                startDetached(viewModel->load());
                return controller;
            },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

// The user's teleprompter defaults, read first when they have not been yet; none when the app
// closed during the read.
QCoro::Task<std::optional<TeleprompterPreferences>> loadedPreferences(RecordingPreferencesViewModel& preferences)
{
    const QPointer<RecordingPreferencesViewModel> alive(&preferences);
    // When the preferences are already held there is no wait at all, and the helper completes at
    // once with them.
    if (!preferences.hasPreferences()) {
        co_await preferences.refresh();
    }
    // The type is optional so that a view model destroyed during the read can be told apart from
    // preferences that were read.
    co_return alive ? alive->preferences() : std::nullopt;
}

// Pushes the location and completes with the value its page is closed with (none when the location
// was redirected elsewhere).
QCoro::Task<QVariant> closedValue(AppRouter& router, QString location)
{
    // The location is taken by value, so the coroutine's frame owns it whatever the caller does
    // with its own string. The router is used only here, before any wait.
    RouteEntry* entry = router.push(location);
    if (!entry) {
        co_return QVariant();
    }
    // Waits for the next emission of closed and passes on its argument. Nothing may suspend
    // between the push and this line, or the page could close unnoticed and the wait would miss
    // its signal.
    co_return co_await qCoro(entry, &RouteEntry::closed);
}

// The paste import of the content pages: the shared parser, and creation through the one road from
// a draft to a content item.
ContentImportServices contentImportServices(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    // A reference to the registry's service, so the lambda below can outlive this function. It
    // takes each draft by value and moves it on into the service.
    auto& ingestion = services.get<ContentIngestionService>();
    return {services.get<ContentImportParser>(),
            [&ingestion](ContentDraft draft) { return ingestion.createContentFromDraft(std::move(draft)); },
            std::move(clock)};
}

// Each visit gets its own view model, loaded at once and owned by the page's controller.
RoutePage contentDetailPage(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("features/content/presentation/ContentDetailPage.qml")),
            [&services, clock](RouteEntry& entry) {
                // The view model is bound to the contentId of this entry, so two visits to
                // different items do not share state. It has no parent until the controller
                // exists.
                auto* viewModel = new ContentDetailViewModel(
                    services.get<UserSession>(), entry.parameter(QStringLiteral("contentId")),
                    ContentDetailViewModel::Repositories{
                        services.get<ContentRepository>(), services.get<ProjectRepository>(),
                        services.get<MilestoneRepository>(), services.get<TaskRepository>(),
                        services.get<ContentSourceRepository>()});
                // Taken as references to the registry's objects, which the callbacks below can
                // then capture beyond the life of this factory. They are the shared view models,
                // unlike the one made above for this visit.
                auto& contents = services.get<ContentViewModel>();
                auto& preferences = services.get<RecordingPreferencesViewModel>();
                // The controller gets actions rather than the content list, the preferences and
                // the router themselves. Refresh and syncThenRefresh are passed separately, so it
                // can choose between the two for each case.
                auto controller = std::make_unique<ContentDetailPageController>(
                    ContentDetailPageController::Services{
                        *viewModel, services.get<TeleprompterWindowService>(),
                        [&preferences] { return loadedPreferences(preferences); },
                        [&contents] { return contents.refresh(); }, [&contents] { return contents.syncThenRefresh(); },
                        reloadTaskViews(services),
                        [&services](QString location) {
                            // The router is looked up when a page is opened, not when this one is
                            // built. The returned task completes only once the opened page has
                            // closed, which lets the controller await that page's result.
                            return closedValue(services.get<AppRouter>(), std::move(location));
                        },
                        contentImportServices(services, clock)},
                    clock);
                // Hands the view model to the controller, which deletes it together with itself;
                // without this line nothing here would own it.
                viewModel->setParent(controller.get());
                startDetached(viewModel->load());
                return controller;
            },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

// Full window, outside the shell: each visit gets a recording backend of its own, released with the
// view model when the page is popped.
RoutePage recordingPage(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("RecordingRoutePage.qml")),
            [&services, clock](RouteEntry& entry) {
                // No controller sits between this page and its view model: the factory returns the
                // view model itself, so the entry releases it directly. That is why it is a
                // unique_ptr from the start, and not a child object as on the detail pages.
                auto viewModel = std::make_unique<RecordingViewModel>(
                    entry.parameter(QStringLiteral("contentId")), services.get<ContentRepository>(),
                    services.get<TeleprompterPreferencesRepository>(), services.get<RecordingServiceFactory>().create(),
                    services.get<RecordingPermissionService>(), *clock);
                startDetached(viewModel->load());
                return viewModel;
            },
            [&services](const RouteEntry& entry) {
                // The two objects differ in lifetime. The first belongs to this visit, while the
                // preferences are the registry's shared view model, passed by address and not
                // owned by the page.
                return QVariantMap{
                    {QStringLiteral("viewModel"), QVariant::fromValue(entry.viewModel())},
                    {QStringLiteral("preferencesViewModel"),
                     QVariant::fromValue(&services.get<RecordingPreferencesViewModel>())}};
            }};
}

// Reloads the projects and gives them, for the content editor's project choice; none when the app
// closed during the reload.
QCoro::Task<QList<Project>> reloadedProjects(ProjectsViewModel& projects)
{
    // The same guard as in reloadedContents: the projects are read through the pointer after the
    // wait, and an empty list stands for a view model that is gone.
    const QPointer<ProjectsViewModel> alive(&projects);
    co_await projects.refresh();
    co_return alive ? alive->projects() : QList<Project>();
}

// The blank content editor starts from the user's content defaults, or the built-in ones before
// the settings are loaded.
ContentEditorModel::Defaults contentEditorDefaults(const SettingsViewModel& settings)
{
    // The empty braces give the default member values of Defaults, so the editor opens even when
    // the settings have not arrived.
    if (!settings.settings()) {
        return {};
    }
    const UserSettings& stored = *settings.settings();
    // The values are matched by position: initial status, target platforms, content type.
    // Reordering the members of Defaults means reordering them here.
    return {stored.defaultInitialStatus, stored.defaultTargetPlatforms, stored.defaultContentType};
}

RoutePage contentPage(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {qmlPage(QStringLiteral("features/content/presentation/ContentPage.qml")),
            [&services, clock](RouteEntry&) {
                auto& projects = services.get<ProjectsViewModel>();
                auto& settings = services.get<SettingsViewModel>();
                // The defaults are passed as a function and not as a value, so settings that load
                // or change while the page is open count the next time the controller asks for
                // them.
                return std::make_unique<ContentPageController>(ContentPageController::Services{
                    services.get<ContentViewModel>(), [&projects] { return reloadedProjects(projects); },
                    [&settings] { return contentEditorDefaults(settings); }, contentImportServices(services, clock)});
            },
            [](const RouteEntry& entry) { return viewModelAs(QStringLiteral("controller"), entry); }};
}

} // namespace

AppRouter::RoutePages appRoutePages(ServiceRegistry& services, std::shared_ptr<Clock> clock)
{
    return {
        {AppRoute::login, loginPage(services)},
        {AppRoute::designPreview, designPreviewPage(services)},
        {AppRoute::contentRecording, recordingPage(services, clock)},
        {AppRoute::shell, shellPage(services, clock)},
        {AppRoute::today, todayPage(services, clock)},
        {AppRoute::inbox, standIn(QStringLiteral("素材库"))},
        {AppRoute::inboxConversion, standIn(QStringLiteral("素材创作"))},
        {AppRoute::inboxDetail, standIn(QStringLiteral("素材详情"))},
        {AppRoute::tasks, tasksPage(services, clock)},
        {AppRoute::projects, projectsPage(services)},
        {AppRoute::projectDetail, projectDetailPage(services, clock)},
        {AppRoute::content, contentPage(services, clock)},
        {AppRoute::aiCreation, standIn(QStringLiteral("AI 创作"))},
        {AppRoute::contentDetail, contentDetailPage(services, clock)},
        {AppRoute::settings, standIn(QStringLiteral("设置"))},
    };
}
