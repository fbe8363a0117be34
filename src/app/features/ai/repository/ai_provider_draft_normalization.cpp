/*
 * Cleans a provider draft and then checks it, so the rules judge the very text that will be
 * stored. The base URL has its own helper, which parses it and looks at scheme and host. Each
 * check throws on failure, so a draft that is returned has passed them all.
 */
#include "features/ai/repository/ai_provider_draft_normalization.h"

#include "core/utils/errors.h"
#include "features/ai/model/private_network_host.h"

#include <QLatin1String>
#include <QUrl>

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw ArgumentError(QString(), message);
}

QString withoutTrailingSlashes(QString url)
{
    while (url.endsWith(u'/')) {
        url.chop(1);
    }
    return url;
}

void checkBaseUrl(const QString& baseUrl)
{
    const QUrl url(baseUrl, QUrl::StrictMode);
    // "api.example.com/v1" parses as a bare path, without scheme or host, and is refused here.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        refuse(QStringLiteral("A valid Base URL is required."));
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        refuse(QStringLiteral("Base URL must use HTTP or HTTPS."));
    }
    if (scheme == QLatin1String("http") && !private_network_host::isLoopbackOrPrivate(url.host())) {
        refuse(QStringLiteral("Base URL must use HTTPS unless it points to this computer or a private network."));
    }
}

} // namespace

namespace ai_provider_draft {

AiProviderDraft normalized(const AiProviderDraft& draft)
{
    AiProviderDraft clean{
        .providerName = draft.providerName.trimmed(),
        .providerType = AiProviderType::openAiCompatible,
        .baseUrl = withoutTrailingSlashes(draft.baseUrl.trimmed()),
        .model = draft.model.trimmed(),
        .enabled = draft.enabled,
        .isDefaultForContent = draft.isDefaultForContent,
    };
    if (clean.providerName.isEmpty()) {
        refuse(QStringLiteral("Provider name is required."));
    }
    checkBaseUrl(clean.baseUrl);
    if (clean.model.isEmpty()) {
        refuse(QStringLiteral("Model is required."));
    }
    // A contradictory draft is refused rather than silently enabled.
    if (clean.isDefaultForContent && !clean.enabled) {
        refuse(QStringLiteral("The default provider must be enabled."));
    }
    return clean;
}

} // namespace ai_provider_draft
