/*
 * Registers itself for the app's scheme while it lives and passes on the links that isAppLink
 * accepts.
 */
#include "host/url_scheme_handler.h"

#include <QDesktopServices>

UrlSchemeHandler::UrlSchemeHandler(QObject* parent) : DeepLinkSource(parent)
{
    // Qt calls the slot by this name, so the string must follow any renaming of handleUrl.
    QDesktopServices::setUrlHandler(scheme, this, "handleUrl");
}

UrlSchemeHandler::~UrlSchemeHandler()
{
    QDesktopServices::unsetUrlHandler(scheme);
}

void UrlSchemeHandler::handleUrl(const QUrl& url)
{
    if (isAppLink(url)) {
        emit received(url);
    }
}
