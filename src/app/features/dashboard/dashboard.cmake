# Dashboard: the app shell around the six branches, with its sidebar destinations and user menu.
list(APPEND APP_SOURCES
    features/dashboard/model/shell_destination.h features/dashboard/model/shell_destination.cpp
    features/dashboard/presentation/dashboard_shell_controller.h
    features/dashboard/presentation/dashboard_shell_controller.cpp
)
list(APPEND APP_QML_FILES
    features/dashboard/presentation/DashboardShell.qml
    features/dashboard/presentation/ShellMenuButton.qml
    features/dashboard/presentation/ShellSidebar.qml
    features/dashboard/presentation/ShellSidebarFooter.qml
    features/dashboard/presentation/ShellSidebarItem.qml
    features/dashboard/presentation/ShellUserMenu.qml
)
