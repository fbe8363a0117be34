# Integrations: the secret store in the platform keychain.
list(APPEND APP_SOURCES
    features/integrations/service/secret_store.h features/integrations/service/secret_store.cpp
)
# The remote MCP setup guide of the settings page.
list(APPEND APP_SOURCES
    features/integrations/model/remote_mcp_environment.h features/integrations/model/remote_mcp_environment.cpp
    features/integrations/presentation/ostrel_mcp_settings_section_controller.h
    features/integrations/presentation/ostrel_mcp_settings_section_controller.cpp
)
list(APPEND APP_QML_FILES
    features/integrations/presentation/OstrelMcpSettingsSection.qml
)
