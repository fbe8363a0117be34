# Core: the local SQLite database, its worker, its record layer and its schema.
list(APPEND APP_SOURCES
    core/database/app_database.h core/database/app_database.cpp
    core/database/database_job.h core/database/database_job.cpp
    core/database/database_transaction_runner.h
    core/database/database_worker.h core/database/database_worker.cpp
    core/database/migrations.h core/database/migrations.cpp
    core/database/schema.h core/database/schema.cpp
    core/database/schema_changer.h core/database/schema_changer.cpp
    core/database/sql_connection.h core/database/sql_connection.cpp
    core/database/sql_conversions.h core/database/sql_conversions.cpp
    core/database/sql_errors.h
    core/database/sql_row.h core/database/sql_row.cpp
    core/database/sql_statement.h core/database/sql_statement.cpp
    core/database/sql_table.h
    core/database/sql_value.h core/database/sql_value.cpp
    core/database/table_info.h core/database/table_info.cpp
    core/database/tables/ai_provider_configs.h
    core/database/tables/app_settings.h
    core/database/tables/content_items.h
    core/database/tables/content_sources.h
    core/database/tables/conversion_sessions.h
    core/database/tables/inbox_items.h
    core/database/tables/milestones.h
    core/database/tables/platform_publications.h
    core/database/tables/projects.h
    core/database/tables/tasks.h
    core/database/tables/teleprompter_preferences.h
    core/database/tables/users.h
    core/database/user_rows.h
)
