/*
 * Runs AiCreationViewModel against the real repositories, key service and creation service, with
 * just the model's answers scripted. It follows the state from its starting values through
 * initialize, which loads defaults, providers and keys, to the user's choices and generate, which
 * sends them off and returns a draft. Several tests count the changed signals or record the state
 * at each one. Started holds a running coroutine so that a test can look at the state in between,
 * while await runs one to its end; a started one is finished through result before the fixture
 * goes.
 */
#include "ai_creation_fixture.h"
#include "core/utils/errors.h"
#include "features/ai/ai_provider_config_fixture.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/content/ai_creation/provider/ai_creation_view_model.h"
#include "features/content/ai_creation/service/ai_content_creation_service.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_enums.h"
#include "features/content/model/content_source.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString reply = QStringLiteral(R"({"title":"夜跑的第一公里","script":"出门，先慢下来。","topics":["夜跑"]})");

// The view model over the real repositories, secret service and creation service; only the chat
// provider is scripted. The first user is signed in.
struct Fixture : AiCreationFixture {
    Fixture() : AiCreationFixture(reply) {}

    // Returns while the generation may still be running. With no provider id the default
    // configuration is asked, so the tests that call it this way mark one as the default.
    Started<ContentDraft> startGenerating(std::optional<QString> providerId = std::nullopt,
                                          const QString& topic = QStringLiteral("城市夜跑"))
    {
        return Started(viewModel->generate(topic, std::nullopt, std::nullopt, std::move(providerId)));
    }

    QStringList providerNames() const
    {
        return namesOf(viewModel->providers());
    }

    static QStringList namesOf(const QList<AiProviderConfig>& configs)
    {
        QStringList names;
        for (const AiProviderConfig& config : configs) {
            names << config.providerName;
        }
        return names;
    }

    // Held by pointer so that a test can destroy the view model in the middle of a wait. As a
    // member of the derived struct it is built after the stores it works on and goes before them.
    std::unique_ptr<AiCreationViewModel> viewModel =
        std::make_unique<AiCreationViewModel>(AiCreationViewModel::Services{settings, repository, secrets, creation});
};

// result rethrows what the coroutine threw. The type goes into the text along with the message, so
// one comparison checks both; an unexpected success turns into a readable mismatch, and an
// exception of another type leaves the function.
QString failureOf(Started<ContentDraft>& started)
{
    try {
        started.result();
        return QStringLiteral("<nothing thrown>");
    } catch (const StateError& error) {
        return QStringLiteral("StateError: ") + error.message();
    } catch (const ArgumentError& error) {
        return QStringLiteral("ArgumentError: ") + error.message();
    } catch (const AiProviderException& error) {
        return QStringLiteral("AiProviderException: ") + error.message();
    } catch (const AiProviderNotConfiguredException& error) {
        return QStringLiteral("AiProviderNotConfiguredException: ") + QString::fromUtf8(error.what());
    }
}

} // namespace

class AiCreationViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void beforeInitializeTheStateIsDouyinAnd45Seconds()
    {
        Fixture fixture;
        // The stored values differ from the starting ones, so a view model that took them too
        // early would be noticed.
        fixture.saveDefaults({ContentPlatform::bilibili}, 60);
        fixture.addConfig(QStringLiteral("Alpha"), true, true);
        const AiCreationViewModel& viewModel = *fixture.viewModel;
        QCOMPARE(viewModel.targetPlatforms(), QList{ContentPlatform::douyin});
        QCOMPARE(viewModel.durationSeconds(), 45);
        QVERIFY(viewModel.providers().isEmpty());
        QVERIFY(viewModel.configuredProviderIds().isEmpty());
        QVERIFY(viewModel.usableProviders().isEmpty());
        QVERIFY(!viewModel.hasUsableProvider());
        QVERIFY(!viewModel.isLoading());
        QVERIFY(!viewModel.isGenerating());

        Started<void> loading(fixture.viewModel->initialize());
        // Loading is set before initialize first waits, while platforms and duration keep their
        // old values until the load is through.
        QVERIFY(viewModel.isLoading());
        QCOMPARE(viewModel.targetPlatforms(), QList{ContentPlatform::douyin});
        QCOMPARE(viewModel.durationSeconds(), 45);
        loading.result();
    }

    void initializeTakesTheDefaultsAndTheEnabledProvidersWithTheirKeys()
    {
        Fixture fixture;
        fixture.saveDefaults({ContentPlatform::xiaohongshu, ContentPlatform::bilibili}, 50);
        const AiProviderConfig delta = fixture.addConfig(QStringLiteral("Delta"), false, true);
        fixture.addConfig(QStringLiteral("Beta"), false, false);
        fixture.addConfig(QStringLiteral("Gamma"), false, true, false);
        const AiProviderConfig zulu = fixture.addConfig(QStringLiteral("Zulu"), true, true);
        QSignalSpy changed(fixture.viewModel.get(), &AiCreationViewModel::changed);

        await(fixture.viewModel->initialize());

        const AiCreationViewModel& viewModel = *fixture.viewModel;
        // One signal when loading starts, one when it ends: the loaded values don't each bring
        // their own.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!viewModel.isLoading());
        QCOMPARE(viewModel.targetPlatforms(), (QList{ContentPlatform::xiaohongshu, ContentPlatform::bilibili}));
        QCOMPARE(viewModel.durationSeconds(), 50);
        // The default comes first although it was added last. Gamma is disabled and stays out in
        // spite of its key; Beta has no key but is still listed.
        QCOMPARE(fixture.providerNames(), (QStringList{"Zulu", "Beta", "Delta"}));
        // The ids follow the order of the providers list and cover just those with a key, so Beta
        // is missing here and from usableProviders.
        QCOMPARE(viewModel.configuredProviderIds(), (QStringList{zulu.id, delta.id}));
        QCOMPARE(Fixture::namesOf(viewModel.usableProviders()), (QStringList{"Zulu", "Delta"}));
        QVERIFY(viewModel.hasUsableProvider());
    }

    void onlyAUsableDefaultCounts_data()
    {
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<bool>("defaultHasKey");
        QTest::addColumn<QStringList>("usable");
        QTest::addColumn<bool>("hasUsableProvider");
        QTest::newRow("the default has a key") << true << true << QStringList{"Main", "Spare"} << true;
        // Spare could be asked by its id, yet the flag stays false: it speaks for the default
        // alone.
        QTest::newRow("the default has no key, another has") << true << false << QStringList{"Spare"} << false;
        QTest::newRow("no default, another has a key") << false << false << QStringList{"Spare"} << false;
    }

    void onlyAUsableDefaultCounts()
    {
        QFETCH(bool, withDefault);
        QFETCH(bool, defaultHasKey);
        QFETCH(QStringList, usable);
        QFETCH(bool, hasUsableProvider);
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Main"), withDefault, defaultHasKey);
        fixture.addConfig(QStringLiteral("Spare"), false, true);

        await(fixture.viewModel->initialize());

        QCOMPARE(Fixture::namesOf(fixture.viewModel->usableProviders()), usable);
        QCOMPARE(fixture.viewModel->hasUsableProvider(), hasUsableProvider);
    }

    void aFailedInitializeKeepsTheDefaults()
    {
        Fixture fixture;
        fixture.saveDefaults({ContentPlatform::bilibili}, 60);
        fixture.addConfig(QStringLiteral("Main"), true, true);
        // The setup works on the signed-in user's stores, so signing out comes last. initialize
        // then fails, and it must keep the error to itself, not pass it to the caller.
        fixture.signOut();
        QSignalSpy changed(fixture.viewModel.get(), &AiCreationViewModel::changed);

        await(fixture.viewModel->initialize());

        // A failed load also ends with a signal; otherwise a listener would keep showing the
        // loading state.
        QCOMPARE(changed.count(), 2);
        QVERIFY(!fixture.viewModel->isLoading());
        QCOMPARE(fixture.viewModel->targetPlatforms(), QList{ContentPlatform::douyin});
        QCOMPARE(fixture.viewModel->durationSeconds(), 45);
        QVERIFY(fixture.viewModel->providers().isEmpty());
    }

    // The settings are read before the keys: a failing key read must not leave them half taken.
    void aFailedInitializeKeepsTheValuesOfTheEarlierOne()
    {
        Fixture fixture;
        fixture.saveDefaults({ContentPlatform::bilibili}, 50);
        const AiProviderConfig main = fixture.addConfig(QStringLiteral("Main"), true, true);
        await(fixture.viewModel->initialize());
        // New settings and a second provider are saved while the store still works. If the failed
        // load took part of them over, 55 or Spare would appear below in place of 50 and Main
        // alone.
        fixture.saveDefaults({ContentPlatform::xiaohongshu}, 55);
        fixture.addConfig(QStringLiteral("Spare"), false, true);
        fixture.keychain.failEvery(QStringLiteral("read"));

        await(fixture.viewModel->initialize());

        QVERIFY(!fixture.viewModel->isLoading());
        QCOMPARE(fixture.viewModel->targetPlatforms(), QList{ContentPlatform::bilibili});
        QCOMPARE(fixture.viewModel->durationSeconds(), 50);
        QCOMPARE(fixture.providerNames(), QStringList{"Main"});
        QCOMPARE(fixture.viewModel->configuredProviderIds(), QStringList{main.id});
    }

    void setDurationClampsAndAlwaysNotifies_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("stored");
        // The range is 30 to 60 with both ends included: 25 rises to 30 and 61 falls to 60.
        QTest::newRow("below the range") << 25 << 30;
        QTest::newRow("above the range") << 61 << 60;
        QTest::newRow("lowest") << 30 << 30;
        QTest::newRow("highest") << 60 << 60;
        // 45 is the starting duration, so this shows that setting the same value still sends a
        // signal.
        QTest::newRow("unchanged") << 45 << 45;
    }

    void setDurationClampsAndAlwaysNotifies()
    {
        QFETCH(int, seconds);
        QFETCH(int, stored);
        Fixture fixture;
        QSignalSpy changed(fixture.viewModel.get(), &AiCreationViewModel::changed);

        fixture.viewModel->setDuration(seconds);

        QCOMPARE(fixture.viewModel->durationSeconds(), stored);
        QCOMPARE(changed.count(), 1);
    }

    void togglingRemovesAPlatformOrAppendsItAtTheEnd()
    {
        Fixture fixture;
        AiCreationViewModel& viewModel = *fixture.viewModel;
        QSignalSpy changed(&viewModel, &AiCreationViewModel::changed);
        // Each step starts from the list the one before it left. Douyin is removed and then comes
        // back behind xiaohongshu, so its earlier place isn't remembered, and the last step shows
        // that the list may become empty.
        const struct {
            ContentPlatform toggled;
            QList<ContentPlatform> platforms;
        } steps[] = {
            {ContentPlatform::xiaohongshu, {ContentPlatform::douyin, ContentPlatform::xiaohongshu}},
            {ContentPlatform::douyin, {ContentPlatform::xiaohongshu}},
            {ContentPlatform::douyin, {ContentPlatform::xiaohongshu, ContentPlatform::douyin}},
            {ContentPlatform::xiaohongshu, {ContentPlatform::douyin}},
            {ContentPlatform::douyin, {}},
        };
        for (const auto& step : steps) {
            viewModel.togglePlatform(step.toggled);
            QCOMPARE(viewModel.targetPlatforms(), step.platforms);
        }
        QCOMPARE(changed.count(), int(std::size(steps)));
    }

    void generateAsksWithTheChosenStateAndTheBrief()
    {
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Main"), true, true);
        const AiProviderConfig spare = fixture.addConfig(QStringLiteral("Spare"), false, true);
        AiCreationViewModel& viewModel = *fixture.viewModel;
        await(viewModel.initialize());
        // The choices follow initialize, which would overwrite them. From douyin alone, the three
        // toggles give douyin and bilibili, then bilibili, then bilibili and douyin, an order the
        // draft must keep.
        viewModel.togglePlatform(ContentPlatform::bilibili);
        viewModel.togglePlatform(ContentPlatform::douyin);
        viewModel.togglePlatform(ContentPlatform::douyin);
        viewModel.setDuration(52);
        ContentDraft previous;
        previous.title = QStringLiteral("上一版标题");
        previous.script = QStringLiteral("上一版稿件");
        QList<bool> generating;
        connect(&viewModel, &AiCreationViewModel::changed, [&] { generating << viewModel.isGenerating(); });

        const ContentDraft draft = await(viewModel.generate(
            QStringLiteral("城市夜跑"), QStringLiteral("多用短句"), QStringLiteral("project-1"), spare.id, previous,
            QStringLiteral("节奏再快一点")));

        QCOMPARE(generating, (QList{true, false}));
        QCOMPARE(fixture.provider.configs.size(), 1);
        QCOMPARE(fixture.provider.configs.constFirst().id, spare.id);
        // The last message of the request carries the brief; the earlier draft and the feedback on
        // it must be in there too.
        const QString asked = fixture.provider.askedMessages.constFirst().constLast().content;
        for (const QString& line : {QStringLiteral("创作请求：城市夜跑"), QStringLiteral("目标时长：约 52 秒"),
                                    QStringLiteral("本次补充要求：多用短句"), QStringLiteral("上一版标题"),
                                    QStringLiteral("用户对上一版的反馈：节奏再快一点")}) {
            QVERIFY2(asked.contains(line), qPrintable(line));
        }
        QVERIFY(!asked.contains(QStringLiteral("素材库原始素材")));
        // The service carries the request's platforms, project and origin fields into the draft.
        QCOMPARE(draft.targetPlatforms, (QList{ContentPlatform::bilibili, ContentPlatform::douyin}));
        QCOMPARE(draft.projectId, std::optional(QStringLiteral("project-1")));
        QCOMPARE(draft.origin.sourceType, ContentSourceType::ostrelAi);
        QCOMPARE(draft.origin.rawSourceText, reply);
        QVERIFY(draft.origin.sourceRequestId.value_or(QString()).startsWith(QStringLiteral("ostrel-ai-")));
        QCOMPARE(draft.title, QStringLiteral("夜跑的第一公里"));
    }

    void aSecondGenerateWhileOneRunsIsRefused()
    {
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Main"), true, true);
        // The scripted model holds its answer back until release, which keeps the first generation
        // open.
        fixture.provider.holding = true;
        Started<ContentDraft> first = fixture.startGenerating();
        // Waits until the first request has reached the model, so the second call surely overlaps
        // with it and the first start signal lies before the spy.
        QTRY_COMPARE(fixture.provider.configs.count(), 1);
        QSignalSpy changed(fixture.viewModel.get(), &AiCreationViewModel::changed);

        Started<ContentDraft> second = fixture.startGenerating();

        QCOMPARE(failureOf(second), QStringLiteral("StateError: AI generation is already running."));
        // The refused call must leave the flag alone, as it belongs to the first, and send no
        // signal.
        QVERIFY(fixture.viewModel->isGenerating());
        QCOMPARE(changed.count(), 0);
        fixture.provider.release();
        QCOMPARE(first.result().title, QStringLiteral("夜跑的第一公里"));
        QVERIFY(!fixture.viewModel->isGenerating());
        QCOMPARE(fixture.provider.configs.count(), 1);
    }

    void generateClearsIsGeneratingAfterAFailure_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<bool>("providerFails");
        QTest::addColumn<QString>("failure");
        QTest::newRow("blank topic") << QStringLiteral("  ") << true << false
                                     << QStringLiteral("ArgumentError: 创作主题不能为空。");
        // The expected text is taken from a default-constructed exception, so this row checks the
        // type and follows changes of wording.
        QTest::newRow("no key") << QStringLiteral("城市夜跑") << false << false
                                << QStringLiteral("AiProviderNotConfiguredException: ")
                                       + QString::fromUtf8(AiProviderNotConfiguredException().what());
        QTest::newRow("the provider fails") << QStringLiteral("城市夜跑") << true << true
                                            << QStringLiteral("AiProviderException: quota exceeded");
    }

    void generateClearsIsGeneratingAfterAFailure()
    {
        QFETCH(QString, topic);
        QFETCH(bool, withKey);
        QFETCH(bool, providerFails);
        QFETCH(QString, failure);
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Main"), true, withKey);
        if (providerFails) {
            fixture.provider.failure = AiProviderException(AiConnectionFailure::providerError, QStringLiteral("quota exceeded"));
        }
        QList<bool> generating;
        // Connected before the start, as the first signal can come while generate is still being
        // called.
        connect(fixture.viewModel.get(), &AiCreationViewModel::changed,
                [&] { generating << fixture.viewModel->isGenerating(); });

        Started<ContentDraft> started = fixture.startGenerating(std::nullopt, topic);

        QCOMPARE(failureOf(started), failure);
        // Even a blank topic sets the flag first and clears it afterwards, so the check of the
        // topic runs inside the generating phase.
        QCOMPARE(generating, (QList{true, false}));
        QVERIFY(!fixture.viewModel->isGenerating());
    }

    // The page drops the view model with its route while a load or a generation may still wait.
    void theViewModelMayGoWhileItWaits()
    {
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Main"), true, true);
        Started<void> loading(fixture.viewModel->initialize());
        // The load may still be waiting at this point; it must finish without touching the view
        // model that is gone.
        fixture.viewModel.reset();
        loading.result();

        fixture.viewModel =
            std::make_unique<AiCreationViewModel>(AiCreationViewModel::Services{fixture.settings, fixture.repository,
                                                                                fixture.secrets, fixture.creation});
        fixture.provider.holding = true;
        Started<ContentDraft> generating = fixture.startGenerating();
        QTRY_COMPARE(fixture.provider.configs.count(), 1);
        fixture.viewModel.reset();
        fixture.provider.release();
        // The caller still gets its draft, so the rest of the coroutine must not need the view
        // model.
        QCOMPARE(generating.result().title, QStringLiteral("夜跑的第一公里"));
    }
};

CORVADI_TEST(AiCreationViewModelTest)
#include "ai_creation_view_model_test.moc"
