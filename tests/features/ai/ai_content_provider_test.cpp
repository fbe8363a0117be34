/*
 * Drives the OpenAI-compatible content provider through the real HTTP transport against fake
 * servers and compares exact requests, results and error texts. A test builds a ChatFixture,
 * scripts the answers it needs, awaits a call, then inspects what the servers recorded. The same
 * failure reaches the caller in two ways: generate throws an AiProviderException, while
 * testConnection returns a result holding the failure and message, so many tests check both. Time
 * comes from a fake clock shared by the servers and the transport, so timeouts are reached by
 * advancing it instead of waiting.
 */
#include "core/utils/json.h"
#include "features/ai/model/ai_provider_config.h"
#include "features/ai/model/ai_provider_message.h"
#include "features/ai/service/ai_content_provider.h"
#include "features/ai/service/ai_http_transport_io.h"
#include "support/coroutine_runner.h"
#include "support/fake_ai_provider.h"
#include "support/fake_clock.h"
#include "support/fake_http_server.h"
#include "support/log_capture.h"
#include "support/silent_server.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Has no blank or control character, so it passes the key check. It is plain ASCII without quotes
// or backslashes, so it reads the same in a header, a JSON body or a log line, and a simple text
// search finds it.
const QString apiKey = QStringLiteral("sk-test-5f3a9c1234");
// These texts are compared in full, punctuation included, so rewording one in the provider means
// changing it here too.
const QString unreachable = QStringLiteral("无法连接 Provider，请检查网络或 Base URL。");
const QString timedOut = QStringLiteral("连接超时，请检查网络或 Base URL。");
const QString badBaseUrl = QStringLiteral("Base URL 无效。");
const QString incompatible = QStringLiteral("Provider 响应格式不兼容。");
const QString malformedKey = QStringLiteral("API Key 含有空格或控制字符，请重新填写。");

// Member order matters: members are initialised in declaration order, and both the fake provider
// and the client's transport take the clock, so it has to come first. Sharing one clock makes a
// single advance move the answer delay and the request limit together.
struct ChatFixture {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(TestProfile::defaultStart());
    FakeAiProvider provider{clock};
    OpenAiCompatibleContentProvider client;

    // The limit is how long the transport lets a request run on the fake clock. Only the timeout
    // test shortens it.
    explicit ChatFixture(std::chrono::milliseconds limit = IoAiHttpTransport::defaultLimit)
        : client(std::make_shared<IoAiHttpTransport>(clock, limit))
    {
    }

    AiProviderConfig config(const QString& baseUrl) const
    {
        // The provider name and model come back in the generation result, and the model is also
        // sent in the request body, so changing either breaks the expected values in the first two
        // tests.
        AiProviderConfig config;
        config.id = QStringLiteral("ai-provider-1");
        config.userId = QStringLiteral("user-1");
        config.providerName = QStringLiteral("Qwen");
        config.baseUrl = baseUrl;
        config.model = QStringLiteral("qwen-plus");
        return config;
    }
    // Points at this fixture's own fake provider. The /v1 part is why the recorded path in the
    // request tests is /v1/chat/completions.
    AiProviderConfig config() const { return config(provider.origin() + QStringLiteral("/v1")); }

    QCoro::Task<AiContentGenerationResult> generate(const QString& key, const AiProviderConfig& config)
    {
        // The order of these two messages is part of the expected request body, which is compared
        // byte for byte.
        return client.generate(key, config,
                               {{QStringLiteral("system"), QStringLiteral("你是编辑。")},
                                {QStringLiteral("user"), QStringLiteral("写一篇关于咖啡的脚本")}});
    }
    QCoro::Task<AiContentGenerationResult> generate() { return generate(apiKey, config()); }
};

// Copies of what the tests compare, since the caught exception is gone once its handler ends.
struct Failed {
    AiConnectionFailure failure;
    QString message;
};

// The AiProviderException that `call` throws.
std::optional<Failed> providerFailure(const std::function<void()>& call)
{
    // Only AiProviderException becomes a value. An exception of another type passes through and
    // fails the test, and a call that returns normally gives nullopt, which the macro reports as a
    // missing exception.
    try {
        call();
    } catch (const AiProviderException& failure) {
        // Checks on each caught failure that what() and message() carry the same text, so code
        // that catches only std::exception sees the same words. The logic_error leaves this
        // function, because a throw inside a handler is not caught by the same try block.
        if (QString::fromUtf8(failure.what()) != failure.message()) {
            throw std::logic_error("the text form is not the message");
        }
        return Failed{failure.failure(), failure.message()};
    }
    return std::nullopt;
}

// Wraps the list as {"choices": ...} with status 200, so the table can vary the shape of the
// choices alone. The argument need not be an array: one row passes an object on purpose.
ScriptedAnswer choices(const Json& list)
{
    return ScriptedAnswer::json(200, Json{{"choices", list}});
}

} // namespace

// Lets the enum travel through test data columns, which addColumn and QFETCH handle as meta types.
// It has to stand at global scope, outside the namespace above. The macro below is not a function
// because a failed QCOMPARE returns from the function it stands in, which must be the test itself.
Q_DECLARE_METATYPE(AiConnectionFailure)

#define QCOMPARE_FAILURE(call, expectedFailure, expectedMessage)                                                     \
    do {                                                                                                             \
        const std::optional<Failed> failed = providerFailure([&] { call; });                                        \
        QVERIFY2(failed.has_value(), "no AiProviderException");                                                     \
        QCOMPARE(failed->failure, expectedFailure);                                                                  \
        QCOMPARE(failed->message, expectedMessage);                                                                  \
    } while (false)

class AiContentProviderTest : public QObject {
    Q_OBJECT

private slots:
    void generationSendsTheModelMessagesAndJsonFormat()
    {
        ChatFixture fixture;
        // Blank space around the completion must be stripped, while the space inside the JSON
        // stays: "\n  {...}  \n" comes back as "{...}".
        fixture.provider.script(FakeAiProvider::completion(QStringLiteral("\n  {\"title\": \"咖啡\"}  \n")));
        const AiContentGenerationResult result = await(fixture.generate());
        QCOMPARE(result, (AiContentGenerationResult{QStringLiteral("{\"title\": \"咖啡\"}"), QStringLiteral("Qwen"),
                                                    QStringLiteral("qwen-plus")}));

        QCOMPARE(fixture.provider.requests().size(), 1);
        const RecordedRequest sent = fixture.provider.requests().constFirst();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, QStringLiteral("/v1/chat/completions"));
        QVERIFY(sent.query.isEmpty());
        QCOMPARE(sent.header("authorization"), "Bearer " + apiKey.toUtf8());
        QCOMPARE(sent.header("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(sent.body, QStringLiteral(R"({"model":"qwen-plus","messages":[{"role":"system","content":"你是编辑。"},)"
                                           R"({"role":"user","content":"写一篇关于咖啡的脚本"}],"max_tokens":1800,)"
                                           R"("temperature":0.5,"response_format":{"type":"json_object"}})")
                                .toUtf8());
    }

    void theConnectionTestSendsAFourTokenProbeWithAnIntegerTemperature()
    {
        ChatFixture fixture;
        // Nothing is scripted here, so the fake provider's own default answer has to be one that
        // counts as a successful connection.
        const AiConnectionTestResult result = await(fixture.client.testConnection(apiKey, fixture.config()));
        QCOMPARE(result, (AiConnectionTestResult{true, std::nullopt, QStringLiteral("连接成功")}));

        QCOMPARE(fixture.provider.requests().size(), 1);
        const RecordedRequest sent = fixture.provider.requests().constFirst();
        QCOMPARE(sent.path, QStringLiteral("/v1/chat/completions"));
        QCOMPARE(sent.header("authorization"), "Bearer " + apiKey.toUtf8());
        QCOMPARE(sent.header("content-type"), QByteArray("application/json; charset=utf-8"));
        // Unlike a generation, the probe has one user message and no response_format. The byte
        // comparison is what makes the integer matter: a temperature written as 0.0 would fail.
        QCOMPARE(sent.body, QStringLiteral(R"({"model":"qwen-plus","messages":[{"role":"user","content":"回复 OK"}],)"
                                           R"("max_tokens":4,"temperature":0})")
                                .toUtf8());
    }

    void theCompletionUrlFollowsTheBaseUrl_data()
    {
        // The values streamed into each row must follow the order and types of these columns, and
        // the test fetches them by the same names.
        QTest::addColumn<QString>("suffix"); // after the provider's origin
        QTest::addColumn<QString>("path");
        QTest::addColumn<FormFields>("query");
        QTest::newRow("no path") << "" << "/chat/completions" << FormFields{};
        QTest::newRow("root") << "/" << "/chat/completions" << FormFields{};
        QTest::newRow("/v1") << "/v1" << "/v1/chat/completions" << FormFields{};
        // Trailing slashes are dropped before /chat/completions is added, however many there are:
        // /v1/// becomes /v1/chat/completions, not /v1////chat/completions.
        QTest::newRow("trailing slash") << "/v1/" << "/v1/chat/completions" << FormFields{};
        QTest::newRow("trailing slashes") << "/v1///" << "/v1/chat/completions" << FormFields{};
        QTest::newRow("deeper path") << "/compatible-mode/v1" << "/compatible-mode/v1/chat/completions"
                                     << FormFields{};
        // A base URL that already ends in the completion path is used as it is, so the path is not
        // added twice.
        QTest::newRow("already complete") << "/v1/chat/completions" << "/v1/chat/completions" << FormFields{};
        // The path is extended in front of the query, not at the end of the whole string. The
        // expected values are decoded, so a%20b in the URL is compared as "a b"; an escape encoded
        // a second time would show up as a%20b.
        QTest::newRow("query kept") << "/v1/?api-version=2024-06&x=a%20b" << "/v1/chat/completions"
                                    << FormFields{{"api-version", "2024-06"}, {"x", "a b"}};
        QTest::newRow("complete with query") << "/openai/chat/completions?v=1" << "/openai/chat/completions"
                                             << FormFields{{"v", "1"}};
    }

    void theCompletionUrlFollowsTheBaseUrl()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, path);
        QFETCH(FormFields, query);
        ChatFixture fixture;
        // The blanks at both ends stand for a carelessly pasted URL. Each row therefore also
        // checks that the base URL is trimmed before it is parsed.
        const QString baseUrl = QStringLiteral("  ") + fixture.provider.origin() + suffix + QStringLiteral(" ");
        await(fixture.generate(apiKey, fixture.config(baseUrl)));
        await(fixture.client.testConnection(apiKey, fixture.config(baseUrl)));
        QCOMPARE(fixture.provider.requests().size(), 2);
        // Both calls must build the same URL, so the generation and the probe are held to one
        // expectation. The size check above keeps this loop from passing on an empty list.
        for (const RecordedRequest& sent : fixture.provider.requests()) {
            QCOMPARE(sent.path, path);
            QCOMPARE(sent.query, query);
        }
    }

    void aBaseUrlWithoutSchemeOrHostSendsNothing_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
        QTest::newRow("no scheme") << "api.example.com/v1";
        // The text before the first colon starts with a digit, so it cannot be a scheme, and the
        // address must not be completed with a guessed one.
        QTest::newRow("host and port only") << "127.0.0.1:8080/v1";
        QTest::newRow("no host") << "https:///v1";
        // Has a scheme, but not one for HTTP, and an empty host.
        QTest::newRow("file") << "file:///tmp/v1";
        QTest::newRow("space in host") << "https://api.exa mple.com/v1";
        // The port is far above 65535, the highest that exists.
        QTest::newRow("bad port") << "https://api.example.com:99999999/v1";
    }

    void aBaseUrlWithoutSchemeOrHostSendsNothing()
    {
        QFETCH(QString, baseUrl);
        ChatFixture fixture;
        // A bad URL has to be reported as invalidBaseUrl and not as a network failure, which shows
        // that it is rejected before a connection is tried.
        QCOMPARE_FAILURE(await(fixture.generate(apiKey, fixture.config(baseUrl))), AiConnectionFailure::invalidBaseUrl,
                         badBaseUrl);
        QCOMPARE(await(fixture.client.testConnection(apiKey, fixture.config(baseUrl))),
                 (AiConnectionTestResult{false, AiConnectionFailure::invalidBaseUrl, badBaseUrl}));
        QVERIFY(fixture.provider.requests().isEmpty());
    }

    // The rules behind the rows, in order of precedence: undecodable bytes beat the status; 401
    // and 403 mean the key; 400 and 404 whose message mentions a model mean the model; another 404
    // means the base URL; other error statuses are provider errors with the server's message or,
    // without a usable one, a text naming the status. A success status still needs non-blank
    // content in the first choice.
    void failedAnswersFollowTheTable_data()
    {
        QTest::addColumn<ScriptedAnswer>("answer");
        QTest::addColumn<AiConnectionFailure>("failure");
        QTest::addColumn<QString>("message");
        // Shorthand for the static function. A call through this pointer needs its full argument
        // list, since default arguments do not apply.
        const auto error = &FakeAiProvider::error;
        const QString badKey = QStringLiteral("API Key 无效或无权访问该模型。");
        // The space at the end separates this sentence from the server's message that follows it,
        // so it must not be trimmed away.
        const QString noModel = QStringLiteral("模型不存在或不可用。 ");
        const QString noEndpoint = QStringLiteral("Base URL 对应的接口不存在。");
        using enum AiConnectionFailure;

        QTest::newRow("401") << error(401, "Incorrect API key provided.") << invalidApiKey << badKey;
        QTest::newRow("403 without body") << ScriptedAnswer::empty(403) << invalidApiKey << badKey;
        // The status decides before the text does: a message naming a model does not turn a 401
        // into modelNotFound.
        QTest::newRow("401 naming the model") << error(401, "No access to model qwen-max") << invalidApiKey << badKey;
        QTest::newRow("404 Model") << error(404, "The Model `qwen-x` does not exist") << modelNotFound
                                   << noModel + "The Model `qwen-x` does not exist";
        // Letter case does not matter in the search for "model", and the quoted message is trimmed
        // but otherwise unchanged.
        QTest::newRow("404 MODEL") << error(404, "  MODEL_NOT_FOUND  ") << modelNotFound << noModel + "MODEL_NOT_FOUND";
        QTest::newRow("400 model") << error(400, "model is required") << modelNotFound << noModel + "model is required";
        QTest::newRow("404 without JSON") << ScriptedAnswer::text(404, "Not Found") << invalidBaseUrl << noEndpoint;
        QTest::newRow("404 other message") << error(404, "Unknown route") << invalidBaseUrl << noEndpoint;
        // Naming the model does not make a rate limit or an outage a missing model.
        QTest::newRow("429 naming the model") << error(429, "Rate limit reached for model qwen-plus") << providerError
                                              << "Rate limit reached for model qwen-plus";
        QTest::newRow("500 naming the model") << error(500, "The model is overloaded") << providerError
                                              << "The model is overloaded";
        QTest::newRow("503 naming the model") << error(503, "Model service unavailable") << providerError
                                              << "Model service unavailable";
        QTest::newRow("500 HTML") << ScriptedAnswer::text(500, "<html><body>Internal Error</body></html>", "text/html")
                                  << providerError << "Provider 返回错误（500）。";
        QTest::newRow("502 trimmed message") << error(502, "  upstream down\n") << providerError << "upstream down";
        QTest::newRow("markup kept as text") << error(500, "<b>busy</b> & <i>slow</i>") << providerError
                                             << "<b>busy</b> & <i>slow</i>";
        // The message is read only from a string at error.message. Other shapes, such as a plain
        // string under error or a number as the message, fall back to the text with the status
        // instead of failing to parse.
        QTest::newRow("error is a string") << ScriptedAnswer::json(400, Json{{"error", "bad"}}) << providerError
                                           << "Provider 返回错误（400）。";
        QTest::newRow("message is a number") << ScriptedAnswer::json(422, Json{{"error", {{"message", 7}}}})
                                             << providerError << "Provider 返回错误（422）。";
        // A message that is empty after trimming counts as none, so the user does not get a blank
        // error.
        QTest::newRow("blank message") << error(409, "   ") << providerError << "Provider 返回错误（409）。";
        QTest::newRow("302") << FakeAiProvider::redirect(302, "http://127.0.0.1:1/v1/chat/completions")
                             << providerError << "Provider 返回错误（302）。";

        // The byte 0xff cannot occur in UTF-8, so the body is refused before it is read as JSON.
        // The next row shows the same for a 500: 0xc3 needs a continuation byte, "(" is not one,
        // and the result is invalidBaseUrl instead of providerError.
        QTest::newRow("200 malformed UTF-8") << ScriptedAnswer::text(200, "{\"choices\":\"\xff\"}", "application/json")
                                             << invalidBaseUrl << badBaseUrl;
        QTest::newRow("500 malformed UTF-8") << ScriptedAnswer::text(500, "\xc3(", "text/plain") << invalidBaseUrl
                                             << badBaseUrl;

        // A well-formed choice. The rows below place it where a choice does not belong, so only
        // its position is wrong.
        const Json said = Json{{"message", {{"role", "assistant"}, {"content", "OK"}}}};
        QTest::newRow("empty choices") << choices(Json::array()) << incompatibleResponse << incompatible;
        QTest::newRow("whitespace content") << FakeAiProvider::completion(" \n\t ") << incompatibleResponse
                                            << incompatible;
        QTest::newRow("empty content") << FakeAiProvider::completion("") << incompatibleResponse << incompatible;
        // The body is {"choices":[{"message":{"content":null}}]}: each level exists, but the
        // content is not a string.
        QTest::newRow("null content") << choices(Json::array({{{"message", {{"content", nullptr}}}}}))
                                      << incompatibleResponse << incompatible;
        QTest::newRow("no message") << choices(Json::array({{{"text", "OK"}}})) << incompatibleResponse << incompatible;
        QTest::newRow("choice is a string") << choices(Json::array({"OK"})) << incompatibleResponse << incompatible;
        QTest::newRow("choices is an object") << choices(said) << incompatibleResponse << incompatible;
        QTest::newRow("no choices") << ScriptedAnswer::json(200, Json{{"id", "x"}}) << incompatibleResponse
                                    << incompatible;
        QTest::newRow("a list") << ScriptedAnswer::json(200, Json::array({said})) << incompatibleResponse
                                << incompatible;
        QTest::newRow("not JSON") << ScriptedAnswer::text(200, "OK") << incompatibleResponse << incompatible;
        // A success status alone is not enough: a 204 has no body and so no content.
        QTest::newRow("204") << ScriptedAnswer::empty(204) << incompatibleResponse << incompatible;

        // The connection breaks after the answer has begun, yet it is reported as unreachable,
        // just like a connection that was never made.
        QTest::newRow("dropped inside the body") << ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection)
                                                 << network << unreachable;
    }

    void failedAnswersFollowTheTable()
    {
        QFETCH(ScriptedAnswer, answer);
        QFETCH(AiConnectionFailure, failure);
        QFETCH(QString, message);
        ChatFixture fixture;
        // One answer is scripted for each expected request, here and again before the connection
        // test.
        fixture.provider.script(answer);
        QCOMPARE_FAILURE(await(fixture.generate()), failure, message);
        fixture.provider.script(answer);
        QCOMPARE(await(fixture.client.testConnection(apiKey, fixture.config())),
                 (AiConnectionTestResult{false, failure, message}));
        // One request per call: nothing is retried.
        QCOMPARE(fixture.provider.requests().size(), 2);
    }

    void aRefusedConnectionIsANetworkFailure()
    {
        ChatFixture fixture;
        // Nothing accepts connections at this origin, so the failure comes from connecting and not
        // from an answer. Its text must differ from the timeout text although both are network
        // failures.
        const AiProviderConfig config = fixture.config(FakeAiProvider::refusingOrigin() + QStringLiteral("/v1"));
        QCOMPARE_FAILURE(await(fixture.generate(apiKey, config)), AiConnectionFailure::network, unreachable);
        QCOMPARE(await(fixture.client.testConnection(apiKey, config)),
                 (AiConnectionTestResult{false, AiConnectionFailure::network, unreachable}));
    }

    void aProviderTooSlowForTheLimitTimesOut_data()
    {
        QTest::addColumn<bool>("generation");
        QTest::newRow("generation") << true;
        QTest::newRow("connection test") << false;
    }

    void aProviderTooSlowForTheLimitTimesOut()
    {
        QFETCH(bool, generation);
        ChatFixture fixture(3s);
        // Due at 5s against a limit of 3s, so after an advance of 3s the limit is reached while
        // the answer is still 2s away.
        fixture.provider.script(FakeAiProvider::completion(QStringLiteral("OK")).delayedBy(5s));
        if (generation) {
            // Started lets the call run without blocking on it, which await would do; the clock
            // could then never be advanced. The two branches repeat each other because their
            // result types differ.
            Started<AiContentGenerationResult> call(fixture.generate());
            // Wait until the request has arrived before moving the clock, so the time runs out
            // while waiting for the answer and not before anything was sent.
            QTRY_COMPARE(fixture.provider.requests().size(), 1);
            fixture.clock->advance(3s);
            QCOMPARE_FAILURE(call.result(), AiConnectionFailure::network, timedOut);
        } else {
            Started<AiConnectionTestResult> call(fixture.client.testConnection(apiKey, fixture.config()));
            QTRY_COMPARE(fixture.provider.requests().size(), 1);
            fixture.clock->advance(3s);
            QCOMPARE(call.result(), (AiConnectionTestResult{false, AiConnectionFailure::network, timedOut}));
        }
    }

    void aBlankKeySendsNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        // A key made only of blanks is missing, not malformed, so the blank check has to come
        // before the one for bad characters, which would also match these.
        QTest::newRow("line breaks and tabs") << "\t\r\n";
    }

    void aBlankKeySendsNothing()
    {
        QFETCH(QString, key);
        ChatFixture fixture;
        // Not even a connection: the base URL leads nowhere.
        SilentServer silent;
        const AiProviderConfig config = fixture.config(silent.baseUrl());
        // The two calls word this failure differently: a generation asks the user to configure a
        // key first, the connection test states that none is configured. Both carry missingApiKey.
        QCOMPARE_FAILURE(await(fixture.generate(key, config)), AiConnectionFailure::missingApiKey,
                         QStringLiteral("请先配置 API Key。"));
        QCOMPARE(await(fixture.client.testConnection(key, config)),
                 (AiConnectionTestResult{false, AiConnectionFailure::missingApiKey, QStringLiteral("尚未配置 API Key。")}));
        QCOMPARE(silent.connections(), 0);
    }

    // The key is not trimmed: one stray blank or line break at either end is refused instead of
    // silently repaired, so the user sees that the stored key is wrong.
    void aKeyWithWhiteSpaceOrControlCharactersInsideSendsNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("inner space") << "sk-abc def";
        // A line break ends an HTTP header line, so inside the Authorization value the rest of
        // this key would become a header of its own.
        QTest::newRow("header injection") << "sk-abc\r\nX-Injected: 1";
        QTest::newRow("trailing line break") << "sk-abc\n";
        QTest::newRow("leading space") << " sk-abc";
        QTest::newRow("tab") << "sk-\tabc";
        // U+3000 is white space outside ASCII, so a check for ASCII blanks alone would miss it.
        QTest::newRow("ideographic space") << QStringLiteral("sk-abc\u3000def");
        // The literal is split because a hex escape takes all hex digits that follow: "\x1bdef"
        // would be read as one oversized character.
        QTest::newRow("escape") << "sk-abc\x1b" "def";
        // 0x7f is a control character although it lies above the space, so testing for codes below
        // 0x20 is not enough.
        QTest::newRow("delete") << "sk-abc\x7f";
    }

    void aKeyWithWhiteSpaceOrControlCharactersInsideSendsNothing()
    {
        QFETCH(QString, key);
        ChatFixture fixture;
        QCOMPARE_FAILURE(await(fixture.generate(key, fixture.config())), AiConnectionFailure::invalidApiKey,
                         malformedKey);
        QCOMPARE(await(fixture.client.testConnection(key, fixture.config())),
                 (AiConnectionTestResult{false, AiConnectionFailure::invalidApiKey, malformedKey}));
        QVERIFY(fixture.provider.requests().isEmpty());
    }

    void aRedirectIsAFailureAndItsTargetHearsNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("withMessage");
        // With 307 and 308 a client that follows redirects repeats the method and body, so the
        // messages and possibly the key would reach the target; the other codes usually lead to a
        // GET.
        for (int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d", status) << status << false;
        }
        QTest::newRow("302 with an error message") << 302 << true;
    }

    void aRedirectIsAFailureAndItsTargetHearsNothing()
    {
        QFETCH(int, status);
        QFETCH(bool, withMessage);
        ChatFixture fixture;
        // A second server that records its own requests, so following the redirect would be
        // noticed even if the call still failed.
        FakeAiProvider elsewhere(fixture.clock);
        const QString location = elsewhere.origin() + QStringLiteral("/v1/chat/completions");
        ScriptedAnswer answer = withMessage ? FakeAiProvider::error(status, QStringLiteral("Moved to the new API"))
                                            : FakeAiProvider::redirect(status, location);
        // The error answer was built without the target, so this gives that row a place to go as
        // well.
        answer.headers.append({"location", location.toUtf8()});
        fixture.provider.script(answer);
        fixture.provider.script(answer);
        // A redirect is treated like other error statuses: the server's message wins, and without
        // one the text names the status.
        const QString message =
            withMessage ? QStringLiteral("Moved to the new API") : QStringLiteral("Provider 返回错误（%1）。").arg(status);
        QCOMPARE_FAILURE(await(fixture.generate()), AiConnectionFailure::providerError, message);
        QCOMPARE(await(fixture.client.testConnection(apiKey, fixture.config())),
                 (AiConnectionTestResult{false, AiConnectionFailure::providerError, message}));
        QCOMPARE(fixture.provider.requests().size(), 2);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // Whatever goes wrong, the key is only in the request's header: not in a message, not in a log,
    // not even when the provider quotes it back.
    void theKeyAppearsInNoMessageAndNoLog()
    {
        // Created before the fixture, so log lines written while the servers and the client are
        // set up are captured too.
        LogCapture logs;
        ChatFixture fixture;
        QStringList texts;
        // Collects the texts of both calls. It catches std::exception, not just
        // AiProviderException, so an unexpected error's text is searched for the key as well. A
        // generation that succeeds adds nothing, which the count below reveals.
        const auto failedText = [&fixture, &texts](const QString& key, const AiProviderConfig& config) {
            try {
                await(fixture.generate(key, config));
            } catch (const std::exception& failure) {
                texts << QString::fromUtf8(failure.what());
            }
            texts << await(fixture.client.testConnection(key, config)).message;
        };
        // The first five answers quote the key in an error message, an HTML page or undecodable
        // bytes. The last two do not, and cover the fixed texts for an unusable answer and a lost
        // connection.
        for (const ScriptedAnswer& answer :
             {FakeAiProvider::error(401, "Incorrect API key provided: " + apiKey),
              FakeAiProvider::error(400, "model not found for key " + apiKey),
              FakeAiProvider::error(429, "Quota of " + apiKey + " exceeded"),
              ScriptedAnswer::text(500, ("<html>" + apiKey + "</html>").toUtf8(), "text/html"),
              ScriptedAnswer::text(200, "\xff" + apiKey.toUtf8(), "application/json"),
              choices(Json::array()), ScriptedAnswer::faulty(ScriptedAnswer::Fault::dropConnection)}) {
            fixture.provider.script(answer);
            fixture.provider.script(answer);
            failedText(apiKey, fixture.config());
        }
        // These three fail without an answer from the provider: an unusable URL, a refused
        // connection and a malformed key. The last still contains the whole key, so a message
        // quoting it would be found.
        failedText(apiKey, fixture.config(QStringLiteral("not a url")));
        failedText(apiKey, fixture.config(FakeAiProvider::refusingOrigin()));
        failedText(apiKey + QStringLiteral("\n"), fixture.config());

        // Seven answers and three further cases make ten rounds of two texts each. Fewer means
        // that some generation did not fail, and the search below would then prove less than it
        // seems to.
        QCOMPARE(texts.size(), 20);
        QVERIFY2(texts.filter(apiKey).isEmpty(), qPrintable(texts.filter(apiKey).join(u'\n')));
        // The key is replaced inside the message and the rest is kept, so the user still learns
        // the reason. This also keeps the test from passing merely because provider messages were
        // dropped.
        QVERIFY(texts.contains(QStringLiteral("Quota of •••• exceeded")));
        QVERIFY(logs.containing({apiKey}).isEmpty());
        // It did travel where it belongs.
        QCOMPARE(fixture.provider.requests().constFirst().header("authorization"), "Bearer " + apiKey.toUtf8());
    }
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp file has its
// generated code compiled here, after the class.
CORVADI_TEST(AiContentProviderTest)
#include "ai_content_provider_test.moc"
