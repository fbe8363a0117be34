# AI providers and creation: provider configurations, their keys in the keychain, the chat client
# and the creation of content from a brief.
list(APPEND APP_SOURCES
    features/ai/model/ai_provider_config.h features/ai/model/ai_provider_config.cpp
    features/ai/model/ai_api_key.h features/ai/model/ai_api_key.cpp
    features/ai/model/ai_provider_message.h
    features/ai/model/private_network_host.h features/ai/model/private_network_host.cpp
    features/ai/service/drift_ai_provider_config_data_source.h
    features/ai/service/drift_ai_provider_config_data_source.cpp
    features/ai/repository/ai_provider_config_repository.h
    features/ai/repository/ai_provider_draft_normalization.h
    features/ai/repository/ai_provider_draft_normalization.cpp
    features/ai/repository/session_ai_provider_config_repository.h
    features/ai/repository/session_ai_provider_config_repository.cpp
    features/ai/service/ai_provider_secret_service.h features/ai/service/ai_provider_secret_service.cpp
)
# The settings page's view of the configurations and their keys.
list(APPEND APP_SOURCES
    features/ai/provider/ai_provider_settings_view_model.h
    features/ai/provider/ai_provider_settings_view_model.cpp
)
# The chat client and its transport.
list(APPEND APP_SOURCES
    features/ai/service/ai_http_transport_base.h features/ai/service/ai_http_transport_base.cpp
    features/ai/service/ai_http_transport_io.h features/ai/service/ai_http_transport_io.cpp
    features/ai/service/ai_content_provider.h features/ai/service/ai_content_provider.cpp
)
