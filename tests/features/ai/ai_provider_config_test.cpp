/*
 * Checks two pieces of plain provider data without a view or a store: what the editor is offered
 * for a preset, and the text shown for a secret status. Both tests are table-driven, so each slot
 * ending in _data supplies the rows for the slot it is named after. The preset test also sends an
 * offered address through the draft normalization, which ties the presets to the cleaning rules
 * used when a draft is stored.
 */
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/repository/ai_provider_draft_normalization.h"
#include "support/test_runner.h"

#include <QTest>
#include <QUrl>

#include <optional>

// QTest carries column values through Qt's meta-type system, so these two types are declared to it
// for addColumn and QFETCH.
Q_DECLARE_METATYPE(AiProviderPreset)
Q_DECLARE_METATYPE(std::optional<QString>)

// What the provider editor fills in from a preset, and what the user sees of a stored key.
class AiProviderConfigTest : public QObject {
    Q_OBJECT

private slots:
    void presetsFillInTheirProvider_data()
    {
        QTest::addColumn<AiProviderPreset>("preset");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("model");
        // The path of this row is not compared, because the test returns once it has seen an empty
        // base URL.
        QTest::newRow("custom") << AiProviderPreset::custom << "Custom / OpenAI Compatible" << "" << "" << "";
        QTest::newRow("qwen") << AiProviderPreset::qwen << "Qwen / 千问" << "Qwen" << "/compatible-mode/v1"
                              << "qwen-plus";
        QTest::newRow("deepSeek") << AiProviderPreset::deepSeek << "DeepSeek" << "DeepSeek" << "" << "deepseek-chat";
        QTest::newRow("kimi") << AiProviderPreset::kimi << "Kimi" << "Kimi" << "/v1" << "moonshot-v1-8k";
    }

    void presetsFillInTheirProvider()
    {
        QFETCH(AiProviderPreset, preset);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(QString, model);
        QCOMPARE(ai_provider_preset::label(preset), label);
        QCOMPARE(ai_provider_preset::defaultName(preset), name);
        QCOMPARE(ai_provider_preset::defaultModel(preset), model);

        const QString baseUrl = ai_provider_preset::defaultBaseUrl(preset);
        if (preset == AiProviderPreset::custom) {
            QVERIFY(baseUrl.isEmpty());
            return;
        }
        // Strict mode rejects a malformed address instead of repairing it, so a bad preset has an
        // empty scheme and fails on the next line.
        const QUrl url(baseUrl, QUrl::StrictMode);
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(!url.host().isEmpty());
        QCOMPARE(url.path(), path);
        // A preset saved untouched is stored as offered.
        const AiProviderDraft offered{.providerName = name, .baseUrl = baseUrl, .model = model};
        // A preset ending in a slash would fail here, because normalization removes trailing
        // slashes.
        QCOMPARE(ai_provider_draft::normalized(offered).baseUrl, baseUrl);
    }

    void secretStatusShowsAtMostTheLastFour_data()
    {
        QTest::addColumn<bool>("isConfigured");
        QTest::addColumn<std::optional<QString>>("lastFour");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << false << std::optional<QString>() << "未配置";
        QTest::newRow("short key") << true << std::optional<QString>() << "已配置";
        QTest::newRow("longer key") << true << std::optional(QStringLiteral("1234")) << "已配置 · ••••1234";
    }

    void secretStatusShowsAtMostTheLastFour()
    {
        QFETCH(bool, isConfigured);
        QFETCH(std::optional<QString>, lastFour);
        QFETCH(QString, shown);
        // The outer parentheses keep the comma between the initializers from splitting the macro's
        // arguments.
        QCOMPARE((AiSecretStatus{.isConfigured = isConfigured, .lastFour = lastFour}).displayValue(), shown);
        QCOMPARE(AiSecretStatus::missing, AiSecretStatus());
    }
};

CORVADI_TEST(AiProviderConfigTest)
#include "ai_provider_config_test.moc"
