#pragma once

#include "core/platform/url_opener.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

class DeepLinkReceiver;

// The system browser of the tests. It records every address it is asked to open and, while it
// follows, loads the page the way a browser on the sign-in page would end up: it requests the
// address without following redirects, reads the "Location" of the answer and hands that to the
// app as a deep link, as the operating system would.
class FakeBrowser final : public UrlOpener {
public:
    explicit FakeBrowser(DeepLinkReceiver& deepLinks);

    bool openUrl(const QUrl& url) override;

    // False: the platform refuses to open anything.
    bool accepts = true;
    // False: the page stays open and nothing comes back (the user has not finished signing in).
    bool follows = true;
    QList<QUrl> opened;
    // The deep links delivered so far.
    QList<QUrl> delivered;

private:
    DeepLinkReceiver& deepLinks_;
    QNetworkAccessManager http_;
};
