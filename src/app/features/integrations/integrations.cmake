# Integrations: the secret store in the platform keychain.
list(APPEND APP_SOURCES
    features/integrations/service/secret_store.h features/integrations/service/secret_store.cpp
)
