#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/platform/channel_messenger.h"
#include "core/platform/deep_link_receiver.h"
#include "features/auth/repository/auth_repository.h"
#include "features/auth/service/auth_remote_data_source.h"
#include "features/auth/service/auth_secret_store.h"
#include "support/fake_browser.h"
#include "support/fake_clock.h"
#include "support/fake_cloud.h"
#include "support/memory_secret_store.h"
#include "support/test_environment.h"

#include <QNetworkAccessManager>

#include <memory>
#include <optional>

// The sign-in objects of one test, wired as the app wires them, against the fake cloud over
// loopback HTTP: a fake clock for every time-out, an in-memory handler on the secret-store channel
// and a fake browser that follows the authorize page back into the deep-link receiver.
struct AuthFixture {
    explicit AuthFixture(std::optional<AppEndpoints> endpointsInForce = std::nullopt);

    std::optional<QString> storedRefreshToken() const;
    void storeRefreshToken(const QString& token);
    // A stored refresh token that the fake cloud knows, as an earlier sign-in leaves it.
    QString signedInEarlier();
    QString service() const { return secrets.service(); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(TestProfile::defaultStart());
    FakeCloud cloud{clock};
    AppEndpoints endpoints;
    QNetworkAccessManager http;
    ChannelMessenger messenger;
    MemorySecretStore keychain{messenger};
    DeepLinkReceiver deepLinks;
    FakeBrowser browser{deepLinks};
    HttpAuthRemoteDataSource remote{endpoints, http, clock};
    AuthSecretStore secrets{messenger, AuthSecretStore::serviceFor(endpoints.env())};
    OstrelApiClient api{endpoints.apiBaseUrl(), http, clock, [this] { return repository->accessToken(); },
                        [this] { return repository->refreshAccessToken(); }};
    std::unique_ptr<AuthRepository> repository;
};
