/*
 * Wires an API client to a scripted server, a fake clock and a token renewal whose outcome a test
 * sets through plain fields before sending.
 */
#pragma once

#include "core/network/ostrel_api_client.h"
#include "support/fake_clock.h"
#include "support/fake_http_server.h"
#include "support/test_environment.h"

#include <QNetworkAccessManager>

#include <exception>
#include <memory>
#include <optional>

// One API client against a scripted server, with a token and renewals the test controls.
struct ApiFixture {
    // Members are built in the order of their declaration, so client has to stay last: its
    // arguments use the server, http and clock. Both callbacks capture this, so the fixture must
    // stay where it was built.
    explicit ApiFixture(std::optional<QString> baseUrl = std::nullopt)
        : client(baseUrl.value_or(server.baseUrl()), http, clock, [this] { return token; },
                 [this]() -> QCoro::Task<bool> {
                     ++renewals;
                     if (renewalFailure) {
                         std::rethrow_exception(renewalFailure);
                     }
                     if (renewalResult) {
                         token = QStringLiteral("at-renewed");
                     }
                     co_return renewalResult;
                 })
    {
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(TestProfile::defaultStart());
    FakeHttpServer server{clock};
    QNetworkAccessManager http;
    std::optional<QString> token = QStringLiteral("at-1");
    bool renewalResult = true;
    std::exception_ptr renewalFailure;
    int renewals = 0;
    OstrelApiClient client;
};
