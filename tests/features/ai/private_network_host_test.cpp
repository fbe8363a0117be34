#include "features/ai/model/private_network_host.h"
#include "support/test_runner.h"

#include <QTest>

// Which hosts may receive an API key over plain http: this computer and private networks only.
class PrivateNetworkHostTest : public QObject {
    Q_OBJECT

private slots:
    void onlyLoopbackAndPrivateAddressesCount_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("isPrivate");
        const auto row = [](const char* host, bool isPrivate) {
            QTest::newRow(*host ? host : "(empty)") << QString::fromLatin1(host) << isPrivate;
        };
        row("localhost", true);
        row("LocalHost", true);
        row("127.0.0.1", true);
        row("127.255.255.255", true);
        row("128.0.0.1", false);
        row("126.255.255.255", false);
        row("127.1", true); // the short form, which the network stack reads as 127.0.0.1
        row("::1", true);
        row("0:0:0:0:0:0:0:1", true);
        row("::2", false);
        row("10.0.0.0", true);
        row("10.255.255.255", true);
        row("9.255.255.255", false);
        row("11.0.0.0", false);
        row("172.16.0.0", true);
        row("172.31.255.255", true);
        row("172.15.255.255", false);
        row("172.32.0.0", false);
        row("192.168.0.0", true);
        row("192.168.255.255", true);
        row("192.167.255.255", false);
        row("192.169.0.0", false);
        row("fc00::", true);
        row("fd12:3456:789a::1", true);
        row("fdff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", true);
        row("fbff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", false);
        row("fe00::", false);
        // Link-local, unspecified and public addresses are not on the list.
        row("fe80::1", false);
        row("169.254.0.1", false);
        row("0.0.0.0", false);
        row("::", false);
        row("8.8.8.8", false);
        row("2001:db8::1", false);
        // An IPv4 address written as IPv6 is not on the list either.
        row("::ffff:10.0.0.1", false);
        // Names are never resolved: one that only looks private is just a name.
        row("10.example.com", false);
        row("192.168.1.1.nip.io", false);
        row("localhost.example.com", false);
        row("api.example.com", false);
        row("", false);
    }

    void onlyLoopbackAndPrivateAddressesCount()
    {
        QFETCH(QString, host);
        QFETCH(bool, isPrivate);
        QCOMPARE(private_network_host::isLoopbackOrPrivate(host), isPrivate);
    }
};

CORVADI_TEST(PrivateNetworkHostTest)
#include "private_network_host_test.moc"
