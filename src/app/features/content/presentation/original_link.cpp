/*
 * Both public checks rest on `webAddress`, which wants a strictly parsed http or https URL.
 * `validationError` lets blank text pass before that, while `openableUrl` also demands a host.
 */
#include "features/content/presentation/original_link.h"

namespace original_link {

namespace {

std::optional<QUrl> webAddress(const QString& text)
{
    // Trimmed first, because strict parsing does not tolerate blanks around a pasted address.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https")) {
        return std::nullopt;
    }
    return url;
}

} // namespace

QString validationError(const QString& text)
{
    if (text.trimmed().isEmpty() || webAddress(text)) {
        return {};
    }
    return invalidLinkMessage;
}

std::optional<QUrl> openableUrl(const QString& text)
{
    std::optional<QUrl> url = webAddress(text);
    if (url && url->host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

} // namespace original_link
