/*
 * Runs one HTTP exchange whose answer never comes and checks that it ends with a timeout when the
 * head limit runs out, not a millisecond sooner. Time comes from the fake clock, so the 45 seconds
 * pass without real waiting.
 */
#include "core/platform/http_exchange.h"
#include "support/coroutine_runner.h"
#include "support/fake_clock.h"
#include "support/silent_server.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

class HttpExchangeTest : public QObject {
    Q_OBJECT

private slots:
    // Connecting has its own limit; the wait for the head starts once the request is sent.
    void theHeadsLimitCountsFromTheRequestBeingSent()
    {
        SilentServer silent;
        FakeClock clock(TestProfile::defaultStart());
        QNetworkAccessManager http;
        HttpRequest request{"POST", QUrl(silent.baseUrl() + QStringLiteral("/chat")), {}, "{}"};
        Started<HttpAnswer> exchange(exchangeHttp(&http, clock, request, HttpTimeouts::connectThenHead(10s, 45s)));
        // A due time of start + 45s shows that the 10s connect limit no longer applies. Advancing
        // the clock before that could run out the connect limit instead.
        QTRY_COMPARE(clock.nextDue(), std::optional(TestProfile::defaultStart() + 45s));
        clock.advance(44'999ms);
        QVERIFY(!exchange.done());
        clock.advance(1ms);
        try {
            exchange.result();
            QFAIL("the exchange got an answer");
        } catch (const HttpTransportError& failure) {
            QCOMPARE(failure.kind(), HttpTransportError::Kind::timedOut);
        }
    }
};

CORVADI_TEST(HttpExchangeTest)
#include "http_exchange_test.moc"
