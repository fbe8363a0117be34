/*
 * Builds the sync engine as one object: one base holds the clock, HTTP client, API client,
 * remotes, kinds and session, and the coordinator base beside it is handed what it needs from
 * them. The API client and the session reach the sign-in repository through callbacks, so tokens
 * are read and renewed at the moment of use, not at construction.
 */
#include "sync_objects.h"

#include "core/config/app_endpoints.h"
#include "core/network/ostrel_api_client.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/repository/auth_repository.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/sync/service/sync_feed_remote.h"
#include "features/sync/service/sync_pull.h"
#include "features/sync/service/sync_push.h"
#include "sync_kind_list.h"
#include "user_sync_session.h"

#include <QNetworkAccessManager>

namespace {

// Constructed before the coordinator that refers to them, destroyed after it.
struct SyncParts {
    // Initializers run in field order, and each part needs an earlier one: `api` takes `*http`,
    // `remotes` takes `api`, and `kinds` takes `remotes`. Reordering the fields would hand over
    // parts not yet built.
    SyncParts(const AppEndpoints& endpoints, AuthController& auth, UserSession& session,
              const std::shared_ptr<Clock>& clock)
        : clock(clock)
        , http(std::make_unique<QNetworkAccessManager>())
        , api(
              endpoints.apiBaseUrl(), *http, clock, [&repository = auth.authRepository()] { return repository.accessToken(); },
              [&repository = auth.authRepository()] { return repository.refreshAccessToken(); })
        , remotes(api)
        , kinds(createSyncKinds(remotes, clock))
        , syncSession(session, {
                                   .hasAccessToken = [&repository = auth.authRepository()] {
                                       const std::optional<QString>& token = repository.accessToken();
                                       // A token that is present but empty counts as no token.
                                       return token && !token->isEmpty();
                                   },
                                   .refreshAccessToken = [&repository = auth.authRepository()] {
                                       return repository.refreshAccessToken();
                                   },
                                   .signOut = [&auth] { return auth.logout(); },
                               })
    {
    }

    std::shared_ptr<Clock> clock;
    // Held by pointer so that `closeClient` can destroy it ahead of the other parts, which stay
    // until the whole object goes.
    std::unique_ptr<QNetworkAccessManager> http;
    OstrelApiClient api;
    SyncRemotes remotes;
    SyncKinds kinds;
    UserSyncSession syncSession;
};

// The order of the bases matters: they are built left to right and destroyed in reverse, so the
// parts exist before the coordinator's constructor receives them and remain until its destructor
// has run.
class WiredSyncCoordinator final : private SyncParts, public ContentSyncCoordinator {
public:
    // Push, pull and coordinator all receive the same `kinds` and clock from the parts base.
    WiredSyncCoordinator(const AppEndpoints& endpoints, const AppDatabase& database, DataChanges& changes,
                         AuthController& auth, UserSession& session, const std::shared_ptr<Clock>& clock)
        : SyncParts(endpoints, auth, session, clock)
        , ContentSyncCoordinator({
              .database = database,
              .clock = clock,
              .session = syncSession,
              .changes = changes,
              .kinds = kinds,
              .push = std::make_unique<SyncPush>(database, clock, kinds),
              .pull = std::make_unique<SyncPull>(database, std::make_unique<HttpSyncFeedRemote>(api), kinds, clock),
              .remoteSyncEnabled = endpoints.isConfigured(),
              // Requests still in flight on it end as failed connections.
              .closeClient = [this] { http.reset(); },
          })
    {
    }
};

} // namespace

std::unique_ptr<ContentSyncCoordinator> createSyncObjects(const AppEndpoints& endpoints, const AppDatabase& database,
                                                          DataChanges& changes, AuthController& auth,
                                                          UserSession& session, std::shared_ptr<Clock> clock)
{
    return std::make_unique<WiredSyncCoordinator>(endpoints, database, changes, auth, session, clock);
}
