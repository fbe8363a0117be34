/*
 * Checks the provider settings view model against stored configurations and a keychain that can be
 * made to fail. Tests build their own fixture, act through the view model's coroutines, then
 * compare the visible lines, the stored keys and the busy flag. A visible line is the name, a
 * colon and the key status, which ends in the last four characters of a stored key. `await` runs
 * an operation to its end, while `Started` keeps one in flight so that a test can act in the
 * middle of it.
 */
#include "ai_provider_settings_fixture.h"
#include "core/platform/channel_messenger.h"
#include "core/utils/errors.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <exception>
#include <optional>

namespace {

// Present but without any text, which is a different input from an absent key.
const QString spaces = QStringLiteral("   ");

// Any failure as a line, for failures that are neither argument nor state failures.
QString anyFailureOf(const std::function<void()>& call)
{
    // `failureOf` puts argument and state failures into words itself. What it lets through, such
    // as a keychain or database failure, arrives in the catch below.
    try {
        return failureOf(call);
    } catch (const std::exception&) {
        // A fixed marker, so that tests depend on the failure itself and not on the wording of a
        // platform or database error.
        return QStringLiteral("<other failure>");
    }
}

} // namespace

// A failed QCOMPARE or QVERIFY returns from its slot, so the checks after it are skipped and the
// fixture is destroyed.
class AiProviderSettingsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void theLoadShowsEachConfigurationWithItsKeyStatus()
    {
        AiProviderSettingsFixture fixture;
        fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen-1234"));
        fixture.addConfig(QStringLiteral("DeepSeek"));
        await(fixture.viewModel.refresh());
        // Of "sk-qwen-1234" the line shows "1234" behind the dots; the rest of the key stays
        // hidden.
        QCOMPARE(fixture.shown(), (QStringList{QStringLiteral("Qwen:已配置 · ••••1234"), QStringLiteral("DeepSeek:未配置")}));
        QCOMPARE(fixture.viewModel.configuredSecretCount(), 1);
        // An id without a configuration reads as a missing key and does not raise a failure.
        QCOMPARE(fixture.viewModel.secretStatus(QStringLiteral("unknown")), AiSecretStatus::missing);
    }

    void aSecondOperationWhileOneRunsFailsAndLeavesTheFirstAlone()
    {
        AiProviderSettingsFixture fixture;
        // The save is started but not awaited, so the view model is still busy when the second
        // operation arrives.
        Started<AiProviderConfig> first(
            fixture.viewModel.save(draftNamed(QStringLiteral("Kimi"), true), std::nullopt, QStringLiteral("sk-kimi")));
        QVERIFY(fixture.viewModel.isBusy());
        // The second operation is refused at once, not queued. Had it run, the key checked below
        // could be gone.
        QCOMPARE(failureOf([&] { await(fixture.viewModel.clearAllApiKeys()); }),
                 QStringLiteral("StateError: Another provider operation is running."));
        const AiProviderConfig saved = first.result();
        // The flag falls once the first operation has ended; the refused one must not have cleared
        // it earlier.
        QVERIFY(!fixture.viewModel.isBusy());
        QCOMPARE(fixture.storedKey(saved.id), std::optional(QStringLiteral("sk-kimi")));
        // No refresh is called here: a successful save brings the lists up to date by itself.
        QCOMPARE(fixture.shown(), QStringList{QStringLiteral("Kimi:已配置 · ••••kimi")});
    }

    void savingWithABlankKeyKeepsTheStoredKey()
    {
        AiProviderSettingsFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-kept"));
        // Blank and absent keys both mean "leave the key as it is". Passing `config.id` updates
        // the existing row, so the new name shows while "sk-kept" stays stored.
        for (const std::optional<QString>& key : {std::optional(spaces), std::optional<QString>()}) {
            await(fixture.viewModel.save(draftNamed(QStringLiteral("Qwen 2"), true), config.id, key));
            QCOMPARE(fixture.storedKey(config.id), std::optional(QStringLiteral("sk-kept")));
        }
        QCOMPARE(fixture.shown(), QStringList{QStringLiteral("Qwen 2:已配置 · ••••kept")});
    }

    void aFailedSaveReachesTheCallerWithTheBusyFlagCleared()
    {
        AiProviderSettingsFixture fixture;
        // "sk ok" has a space between other characters, so it is not taken for a blank key but
        // refused as a malformed one.
        QCOMPARE(failureOf([&] {
                     await(fixture.viewModel.save(draftNamed(QStringLiteral("Bad")), std::nullopt,
                                                  QStringLiteral("sk ok")));
                 }),
                 QStringLiteral("ArgumentError: API Key must not contain spaces or control characters."));
        QVERIFY(!fixture.viewModel.isBusy());
        // The configuration was written before the key failed; it shows after the next load.
        QCOMPARE(fixture.shown(), QStringList());
        await(fixture.viewModel.refresh());
        QCOMPARE(fixture.shown(), QStringList{QStringLiteral("Bad:未配置")});
    }

    void deletingRemovesTheKeyBeforeTheRow()
    {
        AiProviderSettingsFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        // With the keychain deletion failing, the row must survive. In the opposite order a
        // failure here would leave a key behind with no configuration to reach it by.
        fixture.keychain.failEvery(QStringLiteral("delete"));
        QCOMPARE(anyFailureOf([&] { await(fixture.viewModel.remove(config.id)); }), QStringLiteral("<other failure>"));
        QCOMPARE(fixture.configRows().size(), 1);
        // With the failure lifted, the same removal can be repeated and finishes both steps.
        fixture.keychain.failWhen = nullptr;
        await(fixture.viewModel.remove(config.id));
        QCOMPARE(fixture.configRows(), QStringList());
        QCOMPARE(fixture.storedKey(config.id), std::nullopt);
        QCOMPARE(fixture.shown(), QStringList());
    }

    // Keys deleted before a failure stay deleted; the lists reload, so none of them is shown as
    // configured any more.
    void keyOperationsThatFailPartWayShowWhatIsLeft()
    {
        AiProviderSettingsFixture fixture;
        const AiProviderConfig qwen = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        const AiProviderConfig kimi = fixture.addConfig(QStringLiteral("Kimi"), false, QStringLiteral("sk-kimi"));
        await(fixture.viewModel.refresh());
        QCOMPARE(fixture.viewModel.configuredSecretCount(), 2);

        // Counts deletions alone: `&&` stops at other methods before the increment. The first
        // deletion (Qwen) passes and the second (Kimi) fails, which leaves one key of two.
        int deletes = 0;
        fixture.keychain.failWhen = [&deletes](const MethodCall& call) {
            return call.method == QStringLiteral("delete") && ++deletes == 2;
        };
        QCOMPARE(anyFailureOf([&] { await(fixture.viewModel.clearAllApiKeys()); }), QStringLiteral("<other failure>"));
        QCOMPARE(fixture.shown(), (QStringList{QStringLiteral("Qwen:未配置"), QStringLiteral("Kimi:已配置 · ••••kimi")}));
        QCOMPARE(fixture.viewModel.configuredSecretCount(), 1);
        // Drops the hook, which refers to the local counter; that counter is destroyed before the
        // fixture.
        fixture.keychain.failWhen = nullptr;

        // Now the failure sits one step later. The trigger aborts the row deletion after the key
        // is gone, so Kimi keeps its row but shows as not configured.
        fixture.execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON ai_provider_configs "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QCOMPARE(anyFailureOf([&] { await(fixture.viewModel.remove(kimi.id)); }), QStringLiteral("<other failure>"));
        QCOMPARE(fixture.shown(), (QStringList{QStringLiteral("Qwen:未配置"), QStringLiteral("Kimi:未配置")}));
        QCOMPARE(fixture.viewModel.configuredSecretCount(), 0);
        QVERIFY(!fixture.viewModel.isBusy());
        QCOMPARE(fixture.storedKey(qwen.id), std::nullopt);
    }

    void clearingAllKeysLeavesOtherUsersAlone()
    {
        AiProviderSettingsFixture fixture;
        const AiProviderConfig mine = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-mine"));
        // The same configuration id under the same service, differing by the user in the account
        // name. Clearing must therefore go by the signed-in user's accounts and not empty the
        // whole service.
        fixture.keychain.put(PlatformSecretStore::service,
                             AiProviderSecretService::accountFor(AiProviderConfigFixture::otherUserId, mine.id),
                             QStringLiteral("sk-theirs"));
        await(fixture.viewModel.refresh());
        await(fixture.viewModel.clearAllApiKeys());
        QCOMPARE(fixture.storedKey(mine.id), std::nullopt);
        QCOMPARE(fixture.storedKey(mine.id, AiProviderConfigFixture::otherUserId), std::optional(QStringLiteral("sk-theirs")));
        QCOMPARE(fixture.shown(), QStringList{QStringLiteral("Qwen:未配置")});
    }

    void aConnectionTestUsesTheStoredKeyOrNone()
    {
        AiProviderSettingsFixture fixture;
        const AiProviderConfig withKey = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        const AiProviderConfig withoutKey = fixture.addConfig(QStringLiteral("Kimi"));
        QCOMPARE(await(fixture.viewModel.testConnection(withKey.id)).message, QStringLiteral("连接成功"));
        await(fixture.viewModel.testConnection(withoutKey.id));
        // A missing key does not stop the test: the provider is still called, without a key.
        QCOMPARE(fixture.provider.testedKeys, (QList<QString>{QStringLiteral("sk-qwen"), QString()}));

        // An unknown id comes back as a failed result, not as an exception, and the provider is
        // not called: the count stays at 2.
        const AiConnectionTestResult missing = await(fixture.viewModel.testConnection(QStringLiteral("gone")));
        QCOMPARE(missing, (AiConnectionTestResult{false, AiConnectionFailure::providerError, QStringLiteral("Provider 不存在。")}));
        QCOMPARE(fixture.provider.testedKeys.size(), 2);
    }

    void aConnectionTestRunsBesideAnOperation()
    {
        AiProviderSettingsFixture fixture;
        const AiProviderConfig config = fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        // Left unfinished on purpose, so that the busy flag is up while the connection is tested.
        Started<void> clearing(fixture.viewModel.clearApiKey(config.id));
        QVERIFY(fixture.viewModel.isBusy());
        // A connection test does not take part in the busy check; otherwise this would fail as a
        // second operation does.
        QVERIFY(await(fixture.viewModel.testConnection(config.id)).success);
        clearing.result();
    }

    void signingOutEmptiesTheListsAtOnce()
    {
        AiProviderSettingsFixture fixture;
        fixture.addConfig(QStringLiteral("Qwen"), true, QStringLiteral("sk-qwen"));
        await(fixture.viewModel.refresh());
        fixture.signOut();
        // Nothing is awaited after signing out, so the lists must empty within the call and not
        // after a later load.
        QCOMPARE(fixture.shown(), QStringList());
        QCOMPARE(fixture.viewModel.configuredSecretCount(), 0);
    }

    void anotherUserNeverSeesTheFirstUsersLateLoad()
    {
        AiProviderSettingsFixture fixture;
        fixture.addConfig(QStringLiteral("Mine"), true, QStringLiteral("sk-mine"));
        // This load belongs to the first user and is still pending when the second one signs in.
        Started<void> lateLoad(fixture.viewModel.refresh());
        fixture.signIn(AiProviderConfigFixture::otherUserId);
        QCOMPARE(fixture.shown(), QStringList());
        // The old load ends under the new user. Its rows must be dropped, or "Mine" would appear
        // in the list of someone else.
        lateLoad.result();
        fixture.settle();
        QCOMPARE(fixture.shown(), QStringList());
        fixture.addConfig(QStringLiteral("Theirs"));
        await(fixture.viewModel.refresh());
        QCOMPARE(fixture.shown(), QStringList{QStringLiteral("Theirs:未配置")});
    }
};

CORVADI_TEST(AiProviderSettingsViewModelTest)
#include "ai_provider_settings_view_model_test.moc"
