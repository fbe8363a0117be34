#pragma once

#include "support/memory_secret_store.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class QQmlApplicationEngine;
class TestProfile;

// A launch of the main window whose user signed in on an earlier launch: the secret store holds a
// refresh token and the database holds a seed fixture (its user included), while the cloud cannot
// be reached. The restore after the first frame then signs the cached user in offline, and the
// window shows the shell. Nothing goes over the network but refused loopback connections.
class SignedInLaunch {
public:
    // Points the profile at a cloud that refuses every connection; call before the engine is
    // prepared with the profile's environment.
    explicit SignedInLaunch(TestProfile& profile);
    ~SignedInLaunch();

    // After prepareMainWindowEngine and before the root is loaded: stores the refresh token on the
    // engine's secret-store channel and writes the fixture into the app's database.
    [[nodiscard]] QCoro::Task<> prepare(QQmlApplicationEngine& engine, QString seed);

private:
    TestProfile& profile_;
    std::unique_ptr<MemorySecretStore> keychain_;
};
