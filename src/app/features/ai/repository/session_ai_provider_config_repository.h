#pragma once

#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/drift_ai_provider_config_data_source.h"

class AppDatabase;
class Clock;
class UserSession;

// AiProviderConfigRepository over the local database: each operation takes the current user, then
// runs one database job; a write clears the previous default and writes the configuration in the
// same transaction. New ids are "ai-provider-<microseconds>-<secure random 32-bit number>". Its
// jobs capture a copy of the stateless data source, never the repository.
class SessionAiProviderConfigRepository final : public AiProviderConfigRepository {
public:
    SessionAiProviderConfigRepository(UserSession& session, const AppDatabase& database, Clock& clock)
        : session_(session), database_(database), clock_(clock)
    {
    }

    QCoro::Task<QList<AiProviderConfig>> getAll() override;
    QCoro::Task<std::optional<AiProviderConfig>> getById(QString id) override;
    QCoro::Task<std::optional<AiProviderConfig>> getDefaultForContent() override;
    QCoro::Task<AiProviderConfig> create(AiProviderDraft draft) override;
    QCoro::Task<AiProviderConfig> update(QString id, AiProviderDraft draft) override;
    QCoro::Task<> remove(QString id) override;
    QCoro::Task<AiProviderConfig> setDefaultForContent(QString id) override;

private:
    UserSession& session_;
    const AppDatabase& database_;
    Clock& clock_;
    DriftAiProviderConfigDataSource configs_;
};
