#pragma once

#include <memory>

class AppDatabase;
class AppEndpoints;
class AuthController;
class Clock;
class ContentSyncCoordinator;
class DataChanges;
class UserSession;

// The sync engine of the main window's wiring: a second HTTP client of its own, which `dispose`
// closes, and a second API client on it that reads the sign-in repository's access token at each
// request and renews through that repository; the synced kinds of every feature (sync_kind_list.h);
// the push and pull stages; and the coordinator, whose remote-sync switch is the endpoints'
// `isConfigured`, taken once here, whose session is the user session with the sign-in
// repository's token and AuthController::logout for an expired session, and which announces its
// passes' changes through `changes`. The returned coordinator owns all of them; the sign-in
// objects, the session, the announcer and the database must outlive it.
std::unique_ptr<ContentSyncCoordinator> createSyncObjects(const AppEndpoints& endpoints, const AppDatabase& database,
                                                          DataChanges& changes, AuthController& auth,
                                                          UserSession& session, std::shared_ptr<Clock> clock);
