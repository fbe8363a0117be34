/*
 * Tests the provider form by itself: fields are set, submit() checks them, and the test reads
 * either the message at each field or the result. An editor built without a config describes a new
 * provider, one built from a config edits that provider, and the two differ in title, key label
 * and whether a key is required. A passing submit() leaves a result made of the draft and an
 * optional key, where no key means the stored one stays. After a failed submit() the result is
 * empty.
 */
#include "features/settings/presentation/ai_provider_editor.h"
#include "support/test_runner.h"

#include <QTest>

#include <optional>

namespace {

// Disabled and not default, the opposite of how a new provider starts, so a test can tell that the
// editor took the stored flags.
AiProviderConfig storedConfig()
{
    AiProviderConfig config;
    config.id = QStringLiteral("config-1");
    config.providerName = QStringLiteral("Qwen");
    config.baseUrl = QStringLiteral("https://dashscope.example.com/compatible-mode/v1");
    config.model = QStringLiteral("qwen-plus");
    config.enabled = false;
    config.isDefaultForContent = false;
    return config;
}

// A new provider's editor with every field filled and accepted.
void fill(AiProviderEditor& editor, const QString& baseUrl)
{
    editor.setName(QStringLiteral("Mine"));
    editor.setBaseUrl(baseUrl);
    editor.setModel(QStringLiteral("chat"));
    editor.setApiKey(QStringLiteral("sk-1"));
}

} // namespace

class AiProviderEditorTest : public QObject {
    Q_OBJECT

private slots:
    void aNewProviderStartsEnabledAndDefault()
    {
        AiProviderEditor editor;
        QCOMPARE(editor.title(), QStringLiteral("添加 AI Provider"));
        QCOMPARE(editor.apiKeyLabel(), QStringLiteral("API Key"));
        QVERIFY(editor.isEnabled());
        QVERIFY(editor.isDefault());
        QVERIFY(editor.isKeyHidden());
        QCOMPARE(editor.preset(), int(AiProviderPreset::custom));
    }

    void editingFillsTheFieldsButNeverTheKey()
    {
        AiProviderEditor editor(storedConfig());
        QCOMPARE(editor.title(), QStringLiteral("编辑 AI Provider"));
        QCOMPARE(editor.apiKeyLabel(), QStringLiteral("更新 API Key（留空则保持原值）"));
        QCOMPARE(editor.name(), QStringLiteral("Qwen"));
        // The key field starts empty although a provider is being edited. Submitting it that way
        // passes and yields nullopt rather than an empty string, which tells an untouched key from
        // a new one.
        QCOMPARE(editor.apiKey(), QString());
        QVERIFY(!editor.isEnabled());
        QVERIFY(editor.submit());
        QCOMPARE(editor.result()->apiKey, std::nullopt);
    }

    void aPresetReplacesTheTextFieldsAndCustomLeavesThem()
    {
        AiProviderEditor editor;
        editor.setName(QStringLiteral("typed"));
        editor.setApiKey(QStringLiteral("sk-kept"));
        editor.setEnabled(false);
        // A preset overwrites what was typed into the text fields, here "typed" with "DeepSeek",
        // but leaves the key and the enabled switch alone.
        editor.choosePreset(int(AiProviderPreset::deepSeek));
        QCOMPARE(editor.name(), QStringLiteral("DeepSeek"));
        QCOMPARE(editor.model(), QStringLiteral("deepseek-chat"));
        QCOMPARE(editor.apiKey(), QStringLiteral("sk-kept"));
        QVERIFY(!editor.isEnabled());
        // Going back to custom restores nothing: the preset's name stays and can be edited
        // further.
        editor.choosePreset(int(AiProviderPreset::custom));
        QCOMPARE(editor.name(), QStringLiteral("DeepSeek"));
    }

    void turningEnabledOffTurnsTheDefaultOff()
    {
        AiProviderEditor editor;
        editor.setEnabled(false);
        QVERIFY(!editor.isDefault());
        // A disabled provider cannot be the default, so this request has no effect. Enabling has
        // to come first, as in the two calls below.
        editor.setDefault(true);
        QVERIFY(!editor.isDefault());
        editor.setEnabled(true);
        editor.setDefault(true);
        QVERIFY(editor.isDefault());
    }

    void theKeyShowsAndHidesAgain()
    {
        AiProviderEditor editor;
        editor.toggleKeyHidden();
        QVERIFY(!editor.isKeyHidden());
        editor.toggleKeyHidden();
        QVERIFY(editor.isKeyHidden());
    }

    void emptyFieldsAreMarkedAtTheirField()
    {
        AiProviderEditor editor;
        // Two blanks count as empty. The other three fields were never set, and all four are
        // marked by the same submit() instead of stopping at the first.
        editor.setName(QStringLiteral("  "));
        QVERIFY(!editor.submit());
        QCOMPARE(editor.nameError(), AiProviderEditor::requiredMessage);
        QCOMPARE(editor.baseUrlError(), AiProviderEditor::requiredMessage);
        QCOMPARE(editor.modelError(), AiProviderEditor::requiredMessage);
        QCOMPARE(editor.apiKeyError(), AiProviderEditor::requiredMessage);
        QCOMPARE(editor.result(), std::nullopt);
    }

    // The scheme rule the repository applies stands at the field, so the user reads why instead of
    // a failed save.
    void theBaseUrlIsCheckedAtItsField_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("error");
        QTest::newRow("no scheme") << "api.example.com/v1" << AiProviderEditor::invalidBaseUrlMessage;
        QTest::newRow("no host") << "https://" << AiProviderEditor::invalidBaseUrlMessage;
        QTest::newRow("ftp") << "ftp://files.example.com" << AiProviderEditor::schemeMessage;
        QTest::newRow("plain http to the internet") << "http://api.example.com/v1" << AiProviderEditor::plainHttpMessage;
        QTest::newRow("plain http to this computer") << "http://127.0.0.1:11434/v1" << QString();
        QTest::newRow("plain http to the network") << "http://192.168.1.20/v1" << QString();
        QTest::newRow("https, padded") << "  https://api.example.com/v1/  " << QString();
        QTest::newRow("upper-case HTTPS") << "HTTPS://api.example.com" << QString();
    }

    void theBaseUrlIsCheckedAtItsField()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, error);
        AiProviderEditor editor;
        // Every other field is valid, so the base URL alone decides whether submit() passes.
        fill(editor, baseUrl);
        QCOMPARE(editor.submit(), error.isEmpty());
        QCOMPARE(editor.baseUrlError(), error);
    }

    // The draft keeps the fields as typed; the repository trims them.
    void aPassingFormGivesTheDraftAsTyped()
    {
        AiProviderEditor editor;
        fill(editor, QStringLiteral(" https://api.example.com/v1 "));
        // Replaces the key set by fill() with a padded one, to show that its blanks survive as
        // well.
        editor.setApiKey(QStringLiteral(" sk-1 "));
        QVERIFY(editor.submit());
        QCOMPARE(editor.result()->draft.baseUrl, QStringLiteral(" https://api.example.com/v1 "));
        QCOMPARE(editor.result()->apiKey, std::optional(QStringLiteral(" sk-1 ")));
        // Never set in this test; it comes from the state a new provider starts in.
        QVERIFY(editor.result()->draft.isDefaultForContent);
    }
};

CORVADI_TEST(AiProviderEditorTest)
#include "ai_provider_editor_test.moc"
