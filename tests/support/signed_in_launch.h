#pragma once

#include "core/config/app_endpoints.h"
#include "support/memory_secret_store.h"

#include <QString>

class QQmlApplicationEngine;

// A launch of the main window whose user signed in on an earlier launch: the engine's secret store
// holds a refresh token, and the cloud cannot be reached. With a seed fixture in the database (its
// user included), the restore after the first frame then signs the cached user in offline and the
// window shows the shell. Nothing goes over the network but refused loopback connections.
class SignedInLaunch {
public:
    // Endpoints whose every request fails at once as a transport failure, which the restore reads
    // as a missing network. The environment takes them before the engine is prepared.
    static AppEndpoints unreachableCloud();

    // After prepareMainWindowEngine and before the root is loaded: answers the engine's
    // secret-store channel, holding the refresh token and the API keys of the seed fixture of that
    // name. It must go before the engine does.
    SignedInLaunch(QQmlApplicationEngine& engine, const QString& seed);

private:
    MemorySecretStore keychain_;
};
