/*
 * Sends chat-completion requests to an OpenAI-compatible service and turns the answers into text
 * or a typed failure. Generation and connection test share `completionRequest`, which checks key
 * and URL, builds the body, sends it and rejects answers that are not a success. `modelText` then
 * takes the text out of the answer. Failures travel as AiProviderException: generation lets them
 * reach the caller, while the test catches them and returns them as a result. A blank key is
 * handled first by both, before anything is sent.
 */
#include "features/ai/service/ai_content_provider.h"

#include "features/ai/model/ai_api_key.h"
#include "features/ai/service/ai_http_transport_base.h"

#include <QUrl>

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr int generationTokens = 1800;
// Also the threshold in `requestBody`: a limit above it gets the settings for generation, so the
// two limits cannot be changed independently of that test.
constexpr int probeTokens = 4;

AiProviderException providerFailure(AiConnectionFailure kind, const QString& message)
{
    return AiProviderException(kind, message);
}

AiProviderException invalidBaseUrlFailure()
{
    return providerFailure(AiConnectionFailure::invalidBaseUrl, QStringLiteral("Base URL 无效。"));
}

// A line break or space inside the key would change the request's headers.
void requireWellFormedKey(const QString& apiKey)
{
    if (!ai_api_key::isWellFormed(apiKey)) {
        throw providerFailure(AiConnectionFailure::invalidApiKey, QStringLiteral("API Key 含有空格或控制字符，请重新填写。"));
    }
}

QUrl completionUrl(const QString& baseUrl)
{
    const QUrl url(baseUrl.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        throw invalidBaseUrlFailure();
    }
    const QString suffix = QStringLiteral("/chat/completions");
    // Taken in encoded form and set again in tolerant mode, so existing percent escapes such as
    // "%20" survive instead of being decoded or escaped twice.
    QString path = url.path(QUrl::FullyEncoded);
    // A base URL that already names the endpoint is used as it is.
    if (path.endsWith(suffix)) {
        return url;
    }
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    QUrl completion = url;
    completion.setPath(path + suffix, QUrl::TolerantMode);
    return completion;
}

Json requestBody(const QString& model, const QList<AiProviderMessage>& messages, int maxTokens)
{
    Json list = Json::array();
    for (const AiProviderMessage& message : messages) {
        list.push_back(message.toJson());
    }
    Json body = Json::object();
    body["model"] = model.toStdString();
    body["messages"] = std::move(list);
    body["max_tokens"] = maxTokens;
    // Generation (1800) asks for a JSON object at temperature 0.5. The probe (4) asks for plain
    // text at temperature 0, since so few tokens leave little room for JSON.
    if (maxTokens > probeTokens) {
        body["temperature"] = 0.5;
        body["response_format"] = Json{{"type", "json_object"}};
    } else {
        body["temperature"] = 0;
    }
    return body;
}

std::optional<Json> parsedAnswer(const QString& body)
{
    try {
        return json::parse(body);
    } catch (const JsonFormatError&) {
        // A body that is not JSON, such as an HTML error page, is an expected case: callers fall
        // back to a general message or failure.
        return std::nullopt;
    }
}

// The member `key` of `value`; null when `value` is no object or lacks it.
const Json* jsonMember(const Json& value, std::string_view key)
{
    if (!value.is_object()) {
        return nullptr;
    }
    const auto found = value.find(key);
    // Points into `value`, so the caller must keep the parsed document alive while using it.
    return found == value.end() ? nullptr : &*found;
}

// The trimmed "error.message" of a failure answer; empty for any other shape. A provider that quotes
// the key in it does not get it shown.
QString providerMessage(const QString& body, const QString& apiKey)
{
    const std::optional<Json> answer = parsedAnswer(body);
    const Json* error = answer ? jsonMember(*answer, "error") : nullptr;
    QString message = error ? json::stringAt(*error, "message").value_or(QString()).trimmed() : QString();
    // Needs a non-empty key: QString::replace with an empty search text would insert the dots
    // between all characters. Both entry points turn blank keys away earlier.
    return message.replace(apiKey, QStringLiteral("••••"));
}

// The order of the checks matters: a 404 whose message mentions "Model" becomes `modelNotFound`,
// and only the remaining 404s blame the base URL. A 500 with an empty body ends as "Provider
// 返回错误（500）。".
AiProviderException failureOf(const AiHttpResponse& response, const QString& apiKey)
{
    const int status = response.statusCode;
    const QString message = providerMessage(response.body, apiKey);
    if (status == 401 || status == 403) {
        return providerFailure(AiConnectionFailure::invalidApiKey, QStringLiteral("API Key 无效或无权访问该模型。"));
    }
    // Only a rejected request blames the model; a rate limit or an outage that names it is the
    // provider's own failure.
    if ((status == 400 || status == 404) && message.toLower().contains(QStringLiteral("model"))) {
        return providerFailure(AiConnectionFailure::modelNotFound, QStringLiteral("模型不存在或不可用。 ") + message);
    }
    if (status == 404) {
        return providerFailure(AiConnectionFailure::invalidBaseUrl, QStringLiteral("Base URL 对应的接口不存在。"));
    }
    return providerFailure(AiConnectionFailure::providerError,
                           message.isEmpty() ? QStringLiteral("Provider 返回错误（%1）。").arg(status) : message);
}

// The model's trimmed text from a success answer.
QString modelText(const AiHttpResponse& response)
{
    const std::optional<Json> answer = parsedAnswer(response.body);
    const Json* choices = answer ? jsonMember(*answer, "choices") : nullptr;
    // `front` below needs a non-empty array. Only the first choice is read.
    const bool listed = choices && choices->is_array() && !choices->empty();
    const Json* message = listed ? jsonMember(choices->front(), "message") : nullptr;
    const QString text = message ? json::stringAt(*message, "content").value_or(QString()).trimmed() : QString();
    // Every unexpected shape ends up as empty text, so this one check covers them all and upholds
    // the rule that a result's content is never empty.
    if (text.isEmpty()) {
        throw providerFailure(AiConnectionFailure::incompatibleResponse, QStringLiteral("Provider 响应格式不兼容。"));
    }
    return text;
}

// Transport failures become the failures the user reads.
QCoro::Task<AiHttpResponse> sendCompletion(std::shared_ptr<AiHttpTransport> transport, QUrl url, Json body,
                                           AiHttpHeaders headers)
{
    try {
        // Awaited inside the try block; handing the task on unawaited would let its failures
        // bypass these handlers. Exceptions of other types pass through unchanged.
        co_return co_await transport->postJson(std::move(url), std::move(body), std::move(headers));
    } catch (const AiHttpFormatError&) {
        throw invalidBaseUrlFailure();
    } catch (const AiTransportTimeout&) {
        throw providerFailure(AiConnectionFailure::network, QStringLiteral("连接超时，请检查网络或 Base URL。"));
    } catch (const AiTransportException& unreachable) {
        throw providerFailure(AiConnectionFailure::network, unreachable.message());
    }
}

// One request; an answer outside 200 to 299 (a redirect included, which is never followed) fails.
QCoro::Task<AiHttpResponse> completionRequest(std::shared_ptr<AiHttpTransport> transport, QString apiKey,
                                              AiProviderConfig config, int maxTokens, QList<AiProviderMessage> messages)
{
    // Key and URL are both checked before the transport is called, so a bad one costs no request.
    requireWellFormedKey(apiKey);
    QUrl url = completionUrl(config.baseUrl);
    AiHttpHeaders headers{{"Authorization", "Bearer " + apiKey.toUtf8()}};
    Json body = requestBody(config.model, messages, maxTokens);
    const AiHttpResponse response =
        co_await sendCompletion(std::move(transport), std::move(url), std::move(body), std::move(headers));
    if (response.statusCode < 200 || response.statusCode > 299) {
        throw failureOf(response, apiKey);
    }
    co_return response;
}

QCoro::Task<AiContentGenerationResult> generateCompletion(std::shared_ptr<AiHttpTransport> transport, QString apiKey,
                                                          AiProviderConfig config, QList<AiProviderMessage> messages)
{
    // Blank counts as missing, not malformed, because this comes before the form check. The key is
    // passed on untrimmed, so " abc " gets past here and then fails as `invalidApiKey`.
    if (apiKey.trimmed().isEmpty()) {
        throw providerFailure(AiConnectionFailure::missingApiKey, QStringLiteral("请先配置 API Key。"));
    }
    // `config` is copied rather than moved, as its names are needed for the result after the wait.
    const AiHttpResponse response =
        co_await completionRequest(std::move(transport), apiKey, config, generationTokens, std::move(messages));
    co_return AiContentGenerationResult{modelText(response), config.providerName, config.model};
}

QCoro::Task<AiConnectionTestResult> testCompletion(std::shared_ptr<AiHttpTransport> transport, QString apiKey,
                                                   AiProviderConfig config)
{
    if (apiKey.trimmed().isEmpty()) {
        co_return AiConnectionTestResult{false, AiConnectionFailure::missingApiKey, QStringLiteral("尚未配置 API Key。")};
    }
    const QList<AiProviderMessage> probe{{QStringLiteral("user"), QStringLiteral("回复 OK")}};
    try {
        // The text is dropped, but `modelText` still has to run because it throws for an unusable
        // answer. Any non-empty reply passes; it need not be "OK".
        modelText(co_await completionRequest(std::move(transport), apiKey, std::move(config), probeTokens, probe));
    } catch (const AiProviderException& failed) {
        // Only provider failures become a result; any other exception reaches the caller.
        co_return AiConnectionTestResult{false, failed.failure(), failed.message()};
    }
    co_return AiConnectionTestResult{true, std::nullopt, QStringLiteral("连接成功")};
}

} // namespace

OpenAiCompatibleContentProvider::OpenAiCompatibleContentProvider(std::shared_ptr<AiHttpTransport> transport)
    : transport_(std::move(transport))
{
}

QCoro::Task<AiContentGenerationResult> OpenAiCompatibleContentProvider::generate(QString apiKey,
                                                                                 AiProviderConfig config,
                                                                                 QList<AiProviderMessage> messages)
{
    // The coroutine is a free function that receives its own share of the transport, so a running
    // request does not depend on this object staying alive.
    return generateCompletion(transport_, std::move(apiKey), std::move(config), std::move(messages));
}

QCoro::Task<AiConnectionTestResult> OpenAiCompatibleContentProvider::testConnection(QString apiKey,
                                                                                    AiProviderConfig config)
{
    return testCompletion(transport_, std::move(apiKey), std::move(config));
}
