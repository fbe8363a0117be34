/*
 * Checks how a creation request becomes a content draft: which provider is asked, which inputs are
 * refused beforehand, and where each field of the draft comes from. The fixture stores
 * configurations, keys and settings for a signed-in user, while the model's answer or failure is
 * scripted. The tests await generateDraft() and then compare the draft, the thrown exception, or
 * the configurations, keys and messages the provider recorded.
 */
#include "ai_creation_fixture.h"
#include "core/utils/errors.h"
#include "features/ai/ai_provider_config_fixture.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/content/ai_creation/service/ai_content_creation_service.h"
#include "features/settings/model/content_defaults.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

#include <optional>
#include <stdexcept>

namespace {

// The answer has no summary, so the draft's must come out as nullopt. The first topic starts with
// an escaped hash sign and the second has spaces around it; the draft must hold them as 夜市 and 城市.
const QString modelAnswer = QStringLiteral("{\"title\":\"夜市\",\"subtitle\":\"第一集\",\"hook\":\"你吃过凌晨的夜市吗\","
                                           "\"script\":\"开场。\\n\\n正文。\",\"topics\":[\"\\u0023夜市\",\" 城市 \"]}");

// The service over the real configuration, settings and key stores of one signed-in user, with a
// scripted model.
struct Fixture : AiCreationFixture {
    Fixture() : AiCreationFixture(modelAnswer) {}

    AiContentCreationRequest request() const
    {
        // No provider is named, so this request goes to the default one. The platforms differ from
        // the defaults set in a later test, which shows whose list is used.
        AiContentCreationRequest request;
        request.topic = QStringLiteral("凌晨的夜市");
        request.durationSeconds = 45;
        request.targetPlatforms = {ContentPlatform::bilibili, ContentPlatform::douyin};
        return request;
    }

    QString failureOf(const AiContentCreationRequest& request)
    {
        // The exception's type becomes a prefix of its text, so one string in a data row checks
        // both. An exception of another type is not caught here and fails the test.
        try {
            await(creation.generateDraft(request));
        } catch (const AiProviderNotConfiguredException& error) {
            return QStringLiteral("not configured: ") + QString::fromUtf8(error.what());
        } catch (const ArgumentError& error) {
            return QStringLiteral("ArgumentError: ") + error.message();
        } catch (const StateError& error) {
            return QStringLiteral("StateError: ") + error.message();
        }
        // This text matches no row, so a request that wrongly succeeds fails the comparison.
        return QStringLiteral("<nothing thrown>");
    }
};

const QString notConfigured = QStringLiteral("not configured: 请先前往 设置 → AI Providers 配置可用模型。");

} // namespace

class AiContentCreationServiceTest : public QObject {
    Q_OBJECT

private slots:
    void aRequestWithoutAUsableProviderAsksNothing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("failure");
        QTest::newRow("blank topic") << "blank topic" << "ArgumentError: 创作主题不能为空。";
        QTest::newRow("no platform") << "no platform" << "ArgumentError: 至少选择一个目标平台。";
        // The body has no branch for this setup: the fixture simply stays without a configuration.
        QTest::newRow("no default") << "no default" << notConfigured;
        QTest::newRow("the default has no key") << "default without key" << notConfigured;
        QTest::newRow("the named one is disabled, although a default exists") << "named disabled" << notConfigured;
        QTest::newRow("the named one is unknown") << "named unknown" << notConfigured;
        QTest::newRow("nobody signed in") << "signed out"
                                          << "StateError: A current user is required for business data access.";
    }

    void aRequestWithoutAUsableProviderAsksNothing()
    {
        QFETCH(QString, setup);
        QFETCH(QString, failure);
        Fixture fixture;
        AiContentCreationRequest request = fixture.request();
        if (setup == u"blank topic") {
            // No provider is stored in this case or the next one. An ArgumentError instead of the
            // notice about configuration therefore shows that the request is checked before a
            // provider is looked up.
            request.topic = QStringLiteral("  \n ");
        } else if (setup == u"no platform") {
            request.targetPlatforms.clear();
        } else if (setup == u"default without key") {
            // The configuration goes straight into the repository, so no key is stored with it.
            // The other provider has a key but is not the default, and it must not be used as a
            // substitute.
            await(fixture.repository.create(draftNamed(QStringLiteral("Keyless"), true)));
            fixture.addConfig(QStringLiteral("Other"), false);
        } else if (setup == u"named disabled") {
            fixture.addConfig(QStringLiteral("Default"), true);
            // The last flag disables the named provider. Naming one rules out the default, even if
            // the named one cannot be used.
            request.providerId = fixture.addConfig(QStringLiteral("Off"), false, true, false).id;
        } else if (setup == u"named unknown") {
            fixture.addConfig(QStringLiteral("Default"), true);
            request.providerId = QStringLiteral("ai-provider-0-0");
        } else if (setup == u"signed out") {
            fixture.addConfig(QStringLiteral("Default"), true);
            // Signing out comes after the configuration is stored, since storing it needs the
            // user.
            fixture.signOut();
        }
        QCOMPARE(fixture.failureOf(request), failure);
        QCOMPARE(int(fixture.provider.configs.size()), 0);
    }

    void theNamedProviderWinsOverTheDefault()
    {
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Default"), true);
        const AiProviderConfig named = fixture.addConfig(QStringLiteral("Named"), false);
        AiContentCreationRequest request = fixture.request();

        // Without an id the default is asked. The recorded key shows that the key belongs to the
        // same configuration, which is checked again for the named one.
        await(fixture.creation.generateDraft(request));
        QCOMPARE(fixture.provider.configs.constLast().providerName, QStringLiteral("Default"));
        QCOMPARE(fixture.provider.keys.constLast(), QStringLiteral("sk-Default"));

        request.providerId = named.id;
        await(fixture.creation.generateDraft(request));
        QCOMPARE(fixture.provider.configs.constLast().id, named.id);
        QCOMPARE(fixture.provider.keys.constLast(), QStringLiteral("sk-Named"));
        QCOMPARE(fixture.provider.askedMessages.constLast().size(), 2);
    }

    // The answer's fields, the user's defaults at the time of the call, the request's platforms and
    // project, and an origin that says which model wrote it.
    void theDraftComesFromTheAnswerTheDefaultsAndTheRequest()
    {
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Qwen"), true);
        ContentDefaults defaults;
        defaults.contentType = ContentType::longVideo;
        defaults.initialStatus = ContentStage::awaitingRecording;
        defaults.language = QStringLiteral("zh-CN");
        defaults.targetPlatforms = {ContentPlatform::douyin};
        // The defaults are saved before the call, because generateDraft() takes content type and
        // stage from them as they are at that time.
        await(fixture.settings.updateContentDefaults(defaults));
        AiContentCreationRequest request = fixture.request();
        request.projectId = QStringLiteral("project-1");

        const ContentDraft draft = await(fixture.creation.generateDraft(request));

        QCOMPARE(draft.title, QStringLiteral("夜市"));
        QCOMPARE(draft.subtitle, std::optional(QStringLiteral("第一集")));
        QCOMPARE(draft.summary, std::nullopt);
        QCOMPARE(draft.hook, std::optional(QStringLiteral("你吃过凌晨的夜市吗")));
        QCOMPARE(draft.script, std::optional(QStringLiteral("开场。\n\n正文。")));
        QCOMPARE(draft.topics, (QStringList{QStringLiteral("夜市"), QStringLiteral("城市")}));
        QCOMPARE(draft.contentType, ContentType::longVideo);
        QCOMPARE(draft.initialStage, ContentStage::awaitingRecording);
        // The request's two platforms win over the single one in the defaults.
        QCOMPARE(draft.targetPlatforms, (QList<ContentPlatform>{ContentPlatform::bilibili, ContentPlatform::douyin}));
        QCOMPARE(draft.projectId, std::optional(QStringLiteral("project-1")));
        QCOMPARE(draft.plannedRecordDate, std::nullopt);
        QCOMPARE(draft.notes, std::nullopt);

        const ContentDraftOrigin& origin = draft.origin;
        QCOMPARE(origin.sourceType, ContentSourceType::ostrelAi);
        QCOMPARE(origin.sourceName, std::optional(QStringLiteral("Qwen/") + draftNamed(QStringLiteral("Qwen")).model));
        QCOMPARE(origin.sourceAgent, std::optional(QStringLiteral("Ostrel AI")));
        QCOMPARE(origin.originalUrl, std::nullopt);
        // The whole answer is kept as it came, with its escapes and the untrimmed topics, not the
        // cleaned values above.
        QCOMPARE(origin.rawSourceText, std::optional(modelAnswer));
        QCOMPARE(origin.createdAt, fixture.clock.now());
        // The id is a prefix followed by the clock's tick count, so it can be predicted only
        // because the fixture's clock stands still.
        QCOMPARE(origin.sourceRequestId,
                 std::optional(QStringLiteral("ostrel-ai-")
                               + QString::number(fixture.clock.now().time_since_epoch().count())));
    }

    void aConversionKeepsItsOwnOrigin()
    {
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Qwen"), true);
        AiContentCreationRequest request = fixture.request();
        // Source type, request id and raw text given in the request replace the generated ones;
        // the model's answer is then not kept as the raw text.
        request.sourceType = ContentSourceType::inbox;
        request.sourceRequestId = QStringLiteral("inbox-conversion:session-1");
        request.rawSourceText = QStringLiteral("收件箱原文");

        const ContentDraftOrigin origin = await(fixture.creation.generateDraft(request)).origin;
        QCOMPARE(origin.sourceType, ContentSourceType::inbox);
        QCOMPARE(origin.sourceRequestId, std::optional(QStringLiteral("inbox-conversion:session-1")));
        QCOMPARE(origin.rawSourceText, std::optional(QStringLiteral("收件箱原文")));
    }

    void theModelsFailuresReachTheCaller()
    {
        Fixture fixture;
        fixture.addConfig(QStringLiteral("Qwen"), true);
        fixture.provider.failure =
            AiProviderException(AiConnectionFailure::invalidApiKey, QStringLiteral("API Key 无效或无权访问该模型。"));
        try {
            await(fixture.creation.generateDraft(fixture.request()));
            // QFAIL reports and returns, so the second half runs only if the first exception was
            // thrown.
            QFAIL("the provider's failure was swallowed");
        } catch (const AiProviderException& error) {
            QCOMPARE(error.failure(), AiConnectionFailure::invalidApiKey);
        }

        // The scripted failure must be cleared first, or the provider would throw again and the
        // answer would not be read. The apology contains no JSON, so parsing it fails with an
        // exception type of its own.
        fixture.provider.failure.reset();
        fixture.provider.answer = QStringLiteral("抱歉，我无法完成。");
        try {
            await(fixture.creation.generateDraft(fixture.request()));
            QFAIL("an answer without a draft gave a draft");
        } catch (const AiContentResponseException& error) {
            QCOMPARE(error.message(), QStringLiteral("模型没有返回可解析的 ContentDraft。"));
        }
    }
};

CORVADI_TEST(AiContentCreationServiceTest)
#include "ai_content_creation_service_test.moc"
