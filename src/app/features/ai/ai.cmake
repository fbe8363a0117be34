# AI providers and creation: provider configurations, their keys in the keychain, the chat client
# and the creation of content from a brief.
list(APPEND APP_SOURCES
    features/ai/model/ai_provider_config.h features/ai/model/ai_provider_config.cpp
    features/ai/model/ai_api_key.h features/ai/model/ai_api_key.cpp
    features/ai/model/ai_provider_message.h
    features/ai/service/ai_provider_secret_service.h features/ai/service/ai_provider_secret_service.cpp
)
