# Dashboard: the app shell around the six branches, with its sidebar destinations and user menu;
# the Today overview, its repository over the planning and content repositories, the Today view
# model, and the Today page with its controller and rows.
list(APPEND APP_SOURCES
    features/dashboard/model/shell_destination.h features/dashboard/model/shell_destination.cpp
    features/dashboard/model/today_groups.h features/dashboard/model/today_groups.cpp
    features/dashboard/model/today_overview.h
    features/dashboard/presentation/dashboard_shell_controller.h
    features/dashboard/presentation/dashboard_shell_controller.cpp
    features/dashboard/presentation/relative_date_label.h features/dashboard/presentation/relative_date_label.cpp
    features/dashboard/presentation/today_page_controller.h
    features/dashboard/presentation/today_page_controller.cpp
    features/dashboard/presentation/today_rows.h features/dashboard/presentation/today_rows.cpp
    features/dashboard/provider/today_view_model.h features/dashboard/provider/today_view_model.cpp
    features/dashboard/repository/session_today_repository.h
    features/dashboard/repository/session_today_repository.cpp
    features/dashboard/repository/today_repository.h
)
list(APPEND APP_QML_FILES
    features/dashboard/presentation/DashboardOverviewSections.qml
    features/dashboard/presentation/DashboardShell.qml
    features/dashboard/presentation/ShellMenuButton.qml
    features/dashboard/presentation/ShellSidebar.qml
    features/dashboard/presentation/ShellSidebarFooter.qml
    features/dashboard/presentation/ShellSidebarItem.qml
    features/dashboard/presentation/ShellUserMenu.qml
    features/dashboard/presentation/TodayContentGroup.qml
    features/dashboard/presentation/TodayPage.qml
    features/dashboard/presentation/TodayProjectCard.qml
    features/dashboard/presentation/TodaySectionHeader.qml
    features/dashboard/presentation/TodayTaskGroup.qml
    features/dashboard/presentation/TodayTaskRow.qml
    features/dashboard/presentation/TodayUpcomingRow.qml
)
