#pragma once

#include <memory>

class AppEndpoints;
class AuthController;
class ChannelMessenger;
class Clock;
class PluginRegistry;
class UserSession;

// The sign-in objects of the main window's wiring, built in dependency order: one HTTP client
// shared by the authorization-server client and the sign-in API client (never closed while they
// live), the API client reading the repository's access token and renewing through it, the
// refresh-token store in the keychain service of the build's environment, and the repository
// bound to the host's URL opener and deep links. The returned controller owns all of them and
// starts in `loading`.
std::unique_ptr<AuthController> createSignInObjects(const AppEndpoints& endpoints, UserSession& session,
                                                    ChannelMessenger& messenger, PluginRegistry& plugins,
                                                    std::shared_ptr<Clock> clock);
