#include "features/sync/sync_objects.h"

#include "core/config/app_endpoints.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/repository/auth_repository.h"
#include "features/auth/service/ostrel_api_client.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_stages.h"

#include <QNetworkAccessManager>

namespace {

// The stages stand here until the cloud forms of the seven resource kinds exist: until then a
// pass pushes nothing and pulls nothing, and every record keeps waiting in the outbox.
class OutboxOnlyPush final : public SyncPushStage {
public:
    QCoro::Task<SyncPushResult> push(SyncRecord, QString) override { co_return SyncPushResult{}; }
};

class NoFeedPull final : public SyncPullStage {
public:
    QCoro::Task<bool> pull(QString) override { co_return false; }
};

// Constructed before the coordinator that refers to them, destroyed after it.
struct SyncParts {
    SyncParts(const AppEndpoints& endpoints, AuthRepository& auth, const std::shared_ptr<Clock>& clock)
        : http(std::make_unique<QNetworkAccessManager>())
        , api(
              endpoints.apiBaseUrl(), *http, clock, [&auth] { return auth.accessToken(); },
              [&auth] { return auth.refreshAccessToken(); })
    {
    }

    std::unique_ptr<QNetworkAccessManager> http;
    OstrelApiClient api;
};

class WiredSyncCoordinator final : private SyncParts, public ContentSyncCoordinator {
public:
    WiredSyncCoordinator(const AppEndpoints& endpoints, const AppDatabase& database, AuthController& auth,
                         UserSession& session, std::shared_ptr<Clock> clock)
        : SyncParts(endpoints, auth.authRepository(), clock)
        , ContentSyncCoordinator({
              .database = database,
              .clock = std::move(clock),
              .session = session,
              .push = std::make_unique<OutboxOnlyPush>(),
              .pull = std::make_unique<NoFeedPull>(),
              .remoteSyncEnabled = endpoints.isConfigured(),
              .hasAccessToken = [&repository = auth.authRepository()] {
                  const std::optional<QString>& token = repository.accessToken();
                  return token && !token->isEmpty();
              },
              .refreshAccessToken = [&repository = auth.authRepository()] { return repository.refreshAccessToken(); },
              .onSessionExpired = [&auth] { return auth.logout(); },
              // Requests still in flight on it end as failed connections.
              .closeClient = [this] { http.reset(); },
          })
    {
    }
};

} // namespace

std::unique_ptr<ContentSyncCoordinator> createSyncObjects(const AppEndpoints& endpoints, const AppDatabase& database,
                                                          AuthController& auth, UserSession& session,
                                                          std::shared_ptr<Clock> clock)
{
    return std::make_unique<WiredSyncCoordinator>(endpoints, database, auth, session, std::move(clock));
}
