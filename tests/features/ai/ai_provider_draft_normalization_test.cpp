/*
 * Runs drafts through the normalization and compares one line of text per draft, either the
 * cleaned fields or the message of the refusal. Putting both results in one string lets a single
 * table hold accepted and refused drafts. Several rows break more than one rule on purpose,
 * because the message that comes back then shows which check ran first: name, URL, scheme, HTTPS,
 * model, default.
 */
#include "core/utils/errors.h"
#include "features/ai/repository/ai_provider_draft_normalization.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// The stored draft as "name|base URL|model|enabled|default", or the refusal's message.
QString outcomeOf(const AiProviderDraft& draft)
{
    try {
        const AiProviderDraft clean = ai_provider_draft::normalized(draft);
        // The flags are written as 1 or 0, so an enabled draft that is not the default ends in
        // "|1|0".
        return QStringList{clean.providerName, clean.baseUrl, clean.model, QString::number(int(clean.enabled)),
                           QString::number(int(clean.isDefaultForContent))}
            .join(u'|');
    } catch (const ArgumentError& error) {
        // The editor shows the message alone, so no argument is named.
        return error.name().isEmpty() ? error.message() : QStringLiteral("named ") + error.name();
    }
}

// The messages are spelled out here and compared whole, so a change of wording in the
// normalization fails these rows.
const QString nameRequired = QStringLiteral("Provider name is required.");
const QString validUrlRequired = QStringLiteral("A valid Base URL is required.");
const QString httpOrHttps = QStringLiteral("Base URL must use HTTP or HTTPS.");
const QString httpsRequired =
    QStringLiteral("Base URL must use HTTPS unless it points to this computer or a private network.");
const QString modelRequired = QStringLiteral("Model is required.");
const QString defaultDisabled = QStringLiteral("The default provider must be enabled.");

} // namespace

// The provider editor's draft as the repository stores it, and its refusals in the order of the
// checks: the first failing check is the one reported.
class AiProviderDraftNormalizationTest : public QObject {
    Q_OBJECT

private slots:
    void draftsAreCleanedOrRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<QString>("outcome");
        const QString url = QStringLiteral("https://api.example.com/v1");
        QTest::newRow("trimmed, trailing slashes removed")
            << "  Qwen \t" << "  https://api.example.com/v1///  " << " qwen-plus  " << true << true
            << "Qwen|https://api.example.com/v1|qwen-plus|1|1";
        // Only the trailing slash goes. Rebuilding the text from a parsed URL could lower-case the
        // scheme and host, which this row would catch.
        QTest::newRow("upper-case HTTPS kept as typed")
            << "Kimi" << "HTTPS://API.Example.com/V1/" << "m" << true << false
            << "Kimi|HTTPS://API.Example.com/V1|m|1|0";
        QTest::newRow("disabled, not default") << "Off" << url << "m" << false << false
                                               << "Off|https://api.example.com/v1|m|0|0";
        // This draft breaks the name, URL, model and default rules at once, and the name is the
        // one reported.
        QTest::newRow("blank name before an invalid URL") << "   " << "not a url" << "" << false << true
                                                          << nameRequired;
        QTest::newRow("no scheme") << "P" << "api.example.com/v1" << "m" << true << false << validUrlRequired;
        // Read as a URL, "localhost" becomes the scheme and no host is left. The expected message
        // is the one for an invalid URL, so the missing host is noticed before the scheme is
        // judged.
        QTest::newRow("host and port, no scheme") << "P" << "localhost:8080" << "m" << true << false
                                                  << validUrlRequired;
        QTest::newRow("no host") << "P" << "https://" << "m" << true << false << validUrlRequired;
        // However the trailing slashes are treated, no host remains, so trimming must not turn
        // this into something acceptable.
        QTest::newRow("only slashes after the scheme") << "P" << "https:///" << "m" << true << false
                                                       << validUrlRequired;
        QTest::newRow("space in the host") << "P" << "https://api.exa mple.com" << "m" << true << false
                                           << validUrlRequired;
        // The two spaces trim to nothing, which is refused like a malformed URL and has no message
        // of its own.
        QTest::newRow("empty URL") << "P" << "  " << "m" << true << false << validUrlRequired;
        // The model is blank too, so this row fixes the scheme check ahead of the model check.
        QTest::newRow("ftp before a blank model") << "P" << "ftp://files.example.com" << " " << true << false
                                                  << httpOrHttps;
        QTest::newRow("plain http to a public host before a blank model")
            << "P" << "http://api.example.com/v1" << " " << true << false << httpsRequired;
        QTest::newRow("plain http to a name that looks private")
            << "P" << "http://10.example.com/v1" << "m" << true << false << httpsRequired;
        // Everything before the @ is user info, so the host that counts is api.example.com, which
        // is public.
        QTest::newRow("plain http with a private address as user info")
            << "P" << "http://10.0.0.1@api.example.com/v1" << "m" << true << false << httpsRequired;
        QTest::newRow("plain http just outside 172.16/12")
            << "P" << "http://172.32.0.1:8000/v1" << "m" << true << false << httpsRequired;
        // The host is matched without regard to case, yet the stored text keeps its capitals and
        // its port.
        QTest::newRow("plain http to this computer, upper case")
            << "Local" << "HTTP://LOCALHOST:11434/v1/" << "llama" << true << false
            << "Local|HTTP://LOCALHOST:11434/v1|llama|1|0";
        // The brackets belong to the URL syntax and stay in the stored text, while the address
        // inside them is what must count as loopback.
        QTest::newRow("plain http to loopback IPv6") << "Local" << "http://[::1]:8080" << "m" << true << false
                                                     << "Local|http://[::1]:8080|m|1|0";
        // Unique local addresses are fc00::/7, which covers those starting with fd.
        QTest::newRow("plain http to a unique local IPv6") << "Lab" << "http://[fd00::5]/v1" << "m" << true << false
                                                           << "Lab|http://[fd00::5]/v1|m|1|0";
        QTest::newRow("plain http to the home network")
            << "Lab" << "http://192.168.1.20:8000/v1" << "m" << true << false
            << "Lab|http://192.168.1.20:8000/v1|m|1|0";
        // Two rules are broken here, and the blank model is reported before the disabled default.
        QTest::newRow("blank model before default and disabled") << "P" << url << "  " << false << true
                                                                 << modelRequired;
        // The other fields are valid, so the clash between the two flags is the sole reason for
        // the refusal.
        QTest::newRow("default but disabled") << "P" << url << "m" << false << true << defaultDisabled;
    }

    void draftsAreCleanedOrRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, baseUrl);
        QFETCH(QString, model);
        QFETCH(bool, enabled);
        QFETCH(bool, isDefault);
        QFETCH(QString, outcome);
        // The commas between the initializers sit inside the parentheses of the call, so the macro
        // still sees two arguments.
        QCOMPARE(outcomeOf(AiProviderDraft{.providerName = name,
                                           .baseUrl = baseUrl,
                                           .model = model,
                                           .enabled = enabled,
                                           .isDefaultForContent = isDefault}),
                 outcome);
    }
};

CORVADI_TEST(AiProviderDraftNormalizationTest)
#include "ai_provider_draft_normalization_test.moc"
