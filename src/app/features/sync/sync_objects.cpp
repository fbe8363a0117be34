/*
 * Builds the sync coordinator together with the network objects it works on, and returns both as
 * one object. A single API client, fed with tokens by the auth repository, carries the remotes of
 * the push stage and the content remote of the pull stage. The coordinator reaches the sign-in
 * only through the callbacks set here.
 */
#include "features/sync/sync_objects.h"

#include "core/config/app_endpoints.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/repository/auth_repository.h"
#include "features/auth/service/ostrel_api_client.h"
#include "features/content/sync/content_remote_data_source.h"
#include "features/inbox/conversion/sync/conversion_remote_data_source.h"
#include "features/inbox/sync/inbox_remote_data_source.h"
#include "features/sync/ostrel_entity_remote.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_pull.h"
#include "features/sync/service/sync_push.h"

#include <QNetworkAccessManager>

namespace {

// Constructed before the coordinator that refers to them, destroyed after it.
struct SyncParts {
    // Both callbacks ask `auth` at the moment of the call, so a renewed token is picked up without
    // rebuilding the client.
    SyncParts(const AppEndpoints& endpoints, AuthRepository& auth, const std::shared_ptr<Clock>& clock)
        : clock(clock)
        , http(std::make_unique<QNetworkAccessManager>())
        , api(
              endpoints.apiBaseUrl(), *http, clock, [&auth] { return auth.accessToken(); },
              [&auth] { return auth.refreshAccessToken(); })
    {
    }

    SyncPushRemotes pushRemotes() { return {entities, contents, inbox, conversions}; }

    // Declaration order matters from here on: `api` is built on `*http` and the remotes on `api`,
    // and destruction runs in reverse.
    std::shared_ptr<Clock> clock;
    std::unique_ptr<QNetworkAccessManager> http;
    OstrelApiClient api;
    HttpOstrelEntityRemote entities{api};
    HttpContentRemoteDataSource contents{api};
    HttpInboxRemoteDataSource inbox{api};
    HttpConversionRemoteDataSource conversions{api};
};

// `SyncParts` comes first in the base list because bases are built in that order, and the
// coordinator's arguments already use `api` and the remotes.
class WiredSyncCoordinator final : private SyncParts, public ContentSyncCoordinator {
public:
    WiredSyncCoordinator(const AppEndpoints& endpoints, const AppDatabase& database, AuthController& auth,
                         UserSession& session, std::shared_ptr<Clock> clock)
        : SyncParts(endpoints, auth.authRepository(), clock)
        , ContentSyncCoordinator({
              .database = database,
              .clock = clock,
              .session = session,
              .push = std::make_unique<SyncPush>(database, SyncParts::clock, pushRemotes()),
              .pull = std::make_unique<SyncPull>(database, std::make_unique<HttpContentRemoteDataSource>(api),
                                                 SyncParts::clock),
              .remoteSyncEnabled = endpoints.isConfigured(),
              .hasAccessToken = [&repository = auth.authRepository()] {
                  // A missing token and an empty one both count as no token held.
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

// The callbacks keep references to `auth` and its repository, so both must outlive the returned
// coordinator.
std::unique_ptr<ContentSyncCoordinator> createSyncObjects(const AppEndpoints& endpoints, const AppDatabase& database,
                                                          AuthController& auth, UserSession& session,
                                                          std::shared_ptr<Clock> clock)
{
    return std::make_unique<WiredSyncCoordinator>(endpoints, database, auth, session, std::move(clock));
}
