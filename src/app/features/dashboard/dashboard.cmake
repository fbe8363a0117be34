# Dashboard: the Today overview, its repository over the planning and content repositories, the
# Today view model and the labels of the Today page.
list(APPEND APP_SOURCES
    features/dashboard/model/today_groups.h features/dashboard/model/today_groups.cpp
    features/dashboard/model/today_overview.h
    features/dashboard/presentation/relative_date_label.h features/dashboard/presentation/relative_date_label.cpp
    features/dashboard/provider/today_view_model.h features/dashboard/provider/today_view_model.cpp
    features/dashboard/repository/session_today_repository.h
    features/dashboard/repository/session_today_repository.cpp
    features/dashboard/repository/today_repository.h
)
