/*
 * Drives the AI provider section of an opened settings page and compares its rows, its outcomes
 * and the stored keys. A test adds configs, opens the page, starts an action and, where the action
 * asks something, answers through the editor host or the confirmation with finish(). Actions end
 * asynchronously, so each test waits for the fixture's outcomes to grow before it reads the rows
 * or the stored key. The page has to be opened first, because that is when the fixture starts to
 * record outcomes.
 */
#include "settings_page_fixture.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// One line per row, as "name|default|enabled state|key text". The second part is empty for a
// provider that is not the default, which gives "DeepSeek||Enabled|..." with two bars in a row.
QStringList rowTexts(const AiProviderSettingsSectionController& section)
{
    QStringList texts;
    for (const QVariant& value : section.rows()) {
        const auto row = value.value<AiProviderRow>();
        texts.append(QStringList{row.name, row.isDefault ? QStringLiteral("default") : QString(),
                                 row.enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"), row.keyText}
                         .join(u'|'));
    }
    return texts;
}

} // namespace

class AiProviderSectionTest : public QObject {
    Q_OBJECT

private slots:
    void rowsShowEachProviderAndItsKey()
    {
        SettingsPageFixture fixture;
        fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen-5678"));
        fixture.addConfig(QStringLiteral("DeepSeek"));
        // No action runs in this test, so the added configs are loaded explicitly before the rows
        // are read.
        await(fixture.viewModel.refresh());
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        // A stored key appears only as its last four characters: "sk-qwen-5678" is shown as
        // ••••5678.
        QCOMPARE(rowTexts(section), (QStringList{QStringLiteral("Qwen|default|Enabled|API Key：已配置 · ••••5678"),
                                                 QStringLiteral("DeepSeek||Enabled|API Key：未配置")}));
        QCOMPARE(section.rows().at(0).value<AiProviderRow>().detail,
                 QStringLiteral("chat-model · https://api.example.com/v1"));
    }

    // A new provider starts enabled and default: saved, it is the only default.
    void addingSavesTheDraftAndTheKey()
    {
        SettingsPageFixture fixture;
        fixture.addConfig(QStringLiteral("Old"), true);
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        section.add();
        AiProviderEditor& editor = *section.editorHost()->editor();
        // The preset supplies the name, base URL and model, so the key is the only field left to
        // fill before submit() can pass.
        editor.choosePreset(int(AiProviderPreset::kimi));
        editor.setApiKey(QStringLiteral("sk-kimi-0001"));
        QVERIFY(editor.submit());
        // Accepting the editor starts the save. The rows are compared only after its outcome has
        // arrived, when Old has lost its default mark.
        section.editorHost()->finish(true);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QVERIFY(fixture.outcomes.at(0).succeeded);
        QCOMPARE(rowTexts(section), (QStringList{QStringLiteral("Kimi|default|Enabled|API Key：已配置 · ••••0001"),
                                                 QStringLiteral("Old||Enabled|API Key：未配置")}));
    }

    void editingWithoutAKeyKeepsTheStoredOne()
    {
        SettingsPageFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen-5678"));
        await(fixture.viewModel.refresh());
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        section.edit(config.id);
        // Only the name changes. The base URL and model come from the stored config, and the key
        // field stays empty, so the row must still end in 5678 after the save.
        section.editorHost()->editor()->setName(QStringLiteral("Qwen Max"));
        QVERIFY(section.editorHost()->editor()->submit());
        section.editorHost()->finish(true);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(rowTexts(section), QStringList{QStringLiteral("Qwen Max|default|Enabled|API Key：已配置 · ••••5678")});
    }

    void aFailedSaveShowsTheSaveNotice()
    {
        SettingsPageFixture fixture;
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        section.add();
        AiProviderEditor& editor = *section.editorHost()->editor();
        editor.setName(QStringLiteral("Spaced"));
        editor.setBaseUrl(QStringLiteral("https://api.example.com"));
        editor.setModel(QStringLiteral("chat"));
        // The editor accepts a key with blanks inside, so submit() passes and the refusal comes
        // from the save itself. The user then sees one general notice instead of a message at the
        // field.
        editor.setApiKey(QStringLiteral("sk with space"));
        QVERIFY(editor.submit());
        section.editorHost()->finish(true);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.outcomes.at(0).failureText, QStringLiteral("Provider 保存失败，请检查输入。"));
    }

    // A test reports its message, as a problem exactly when it failed; a failure of the keychain
    // itself is caught and told too.
    void aConnectionTestShowsItsMessage()
    {
        SettingsPageFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        section.testConnection(config.id);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.outcomes.at(0).successText, QStringLiteral("连接成功"));
        // The scripted answer now reports a failure, and its message reaches the outcome unchanged
        // as a failure text.
        fixture.provider.answer = {false, AiConnectionFailure::missingApiKey, QStringLiteral("尚未配置 API Key。")};
        section.testConnection(config.id);
        QTRY_COMPARE(fixture.outcomes.size(), 2);
        QCOMPARE(fixture.outcomes.at(1).failureText, QStringLiteral("尚未配置 API Key。"));
        // Comes last because it makes the later keychain reads fail too. There is no test result
        // to quote in this case, so the section shows its own notice.
        fixture.keychain.failEvery(QStringLiteral("read"));
        section.testConnection(config.id);
        QTRY_COMPARE(fixture.outcomes.size(), 3);
        QCOMPARE(fixture.outcomes.at(2).failureText, AiProviderSettingsSectionController::testFailedNotice);
    }

    void clearingAKeyAsksFirst()
    {
        SettingsPageFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        section.clearKey(config.id);
        QCOMPARE(section.confirmation()->question().title, QStringLiteral("清除 API Key？"));
        // Declining also ends the action with an outcome. That gives the test something to wait
        // for before it checks that the key is still stored.
        section.confirmation()->finish(false);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.storedKey(config.id), std::optional(QStringLiteral("sk-qwen")));
        section.clearKey(config.id);
        section.confirmation()->finish(true);
        QTRY_COMPARE(fixture.outcomes.size(), 2);
        QCOMPARE(fixture.storedKey(config.id), std::nullopt);
        // Clearing removes the key alone; the provider stays in the list, enabled and still the
        // default.
        QCOMPARE(rowTexts(section), QStringList{QStringLiteral("Qwen|default|Enabled|API Key：未配置")});
    }

    // A delete whose row stays after its key went: the row shows without a key, and a notice says so.
    void aDeleteThatFailsPartWayShowsWhatIsLeft()
    {
        SettingsPageFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        // The trigger makes SQLite abort the deletion of the row, while adding and reading configs
        // still work. The key is removed before the row, so this stops the delete between its two
        // steps.
        fixture.execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON ai_provider_configs "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        section.remove(config.id);
        QCOMPARE(section.confirmation()->question().title, QStringLiteral("删除 Provider？"));
        section.confirmation()->finish(true);
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.outcomes.at(0).failureText, AiProviderSettingsSectionController::deleteFailedNotice);
        QCOMPARE(rowTexts(section), QStringList{QStringLiteral("Qwen|default|Enabled|API Key：未配置")});
    }

    void aFailedDefaultChangeIsTold()
    {
        SettingsPageFixture fixture;
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        // No config has this id, so the change fails and the section's own notice is reported.
        section.makeDefault(QStringLiteral("gone"));
        QTRY_COMPARE(fixture.outcomes.size(), 1);
        QCOMPARE(fixture.outcomes.at(0).failureText, AiProviderSettingsSectionController::makeDefaultFailedNotice);
    }

    void whileAnOperationRunsTheSectionIsLocked()
    {
        SettingsPageFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true);
        AiProviderSettingsSectionController& section = *fixture.open().aiSection();
        section.makeDefault(config.id);
        // Checked straight after the call, before the event loop runs: the lock has to be set when
        // the action starts, not when its work begins to answer. It is released once the action
        // ends.
        QVERIFY(section.isLocked());
        QTRY_VERIFY(!section.isLocked());
    }
};

CORVADI_TEST(AiProviderSectionTest)
#include "ai_provider_section_test.moc"
