/*
 * Builds the sign-in object graph and hands it out as a single controller that owns it.
 * SignInParts creates the HTTP manager, the two network clients, the secret store and the
 * repository, and WiredAuthController places them underneath the controller. The API client and
 * the repository need each other, which is solved by callbacks that look the repository up when
 * they are called.
 */
#include "features/auth/sign_in_objects.h"

#include "core/config/app_endpoints.h"
#include "core/network/ostrel_api_client.h"
#include "core/platform/clock.h"
#include "core/platform/plugin_registry.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/repository/auth_repository.h"
#include "features/auth/service/auth_remote_data_source.h"
#include "features/auth/service/auth_secret_store.h"

#include <QNetworkAccessManager>

namespace {

// Constructed before the controller that refers to them, destroyed after it.
struct SignInParts {
    // The repository pointer is still null while the API client is constructed, so the client may
    // store these callbacks but must not call them yet.
    SignInParts(const AppEndpoints& endpoints, ChannelMessenger& messenger, PluginRegistry& plugins,
                std::shared_ptr<Clock> clock)
        : remote(endpoints, http, clock)
        , api(
              endpoints.apiBaseUrl(), http, clock, [this] { return repository->accessToken(); },
              [this] { return repository->refreshAccessToken(); })
        , secrets(messenger, AuthSecretStore::serviceFor(endpoints.env()))
    {
        // The opener can be called long after construction, so it watches the registry through a
        // QPointer and reports false once the registry is gone or offers no opener.
        QPointer<PluginRegistry> registry(&plugins);
        auto openInBrowser = [registry](const QUrl& url) -> QCoro::Task<bool> {
            UrlOpener* opener = registry ? registry->urlOpener() : nullptr;
            co_return opener && opener->openUrl(url);
        };
        // Comes last because it refers to the clients and the store above. The clock may be moved
        // now, as those clients already hold their copies.
        repository = std::make_unique<AuthRepository>(endpoints, remote, secrets, api, openInBrowser,
                                                       plugins.deepLinks(), std::move(clock));
    }

    // Declaration order matters: the manager must exist before the clients that take it, and
    // reverse destruction removes the repository first and the manager last.
    QNetworkAccessManager http;
    HttpAuthRemoteDataSource remote;
    OstrelApiClient api;
    AuthSecretStore secrets;
    std::unique_ptr<AuthRepository> repository;
};

// The base order is essential. SignInParts comes first so that the repository exists when
// AuthController receives it, and the controller is torn down before the parts it refers to.
class WiredAuthController final : private SignInParts, public AuthController {
public:
    WiredAuthController(const AppEndpoints& endpoints, UserSession& session, ChannelMessenger& messenger,
                        PluginRegistry& plugins, std::shared_ptr<Clock> clock)
        : SignInParts(endpoints, messenger, plugins, std::move(clock)), AuthController(*repository, session)
    {
    }
};

} // namespace

std::unique_ptr<AuthController> createSignInObjects(const AppEndpoints& endpoints, UserSession& session,
                                                    ChannelMessenger& messenger, PluginRegistry& plugins,
                                                    std::shared_ptr<Clock> clock)
{
    return std::make_unique<WiredAuthController>(endpoints, session, messenger, plugins, std::move(clock));
}
