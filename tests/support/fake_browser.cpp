/*
 * Plays the browser's part in a sign-in: it loads the address and turns the answer's redirect into
 * a deep link. openUrl returns before the reply arrives, so `delivered` fills only once the event
 * loop has turned.
 */
#include "support/fake_browser.h"

#include "core/platform/deep_link_receiver.h"

#include <QNetworkReply>
#include <QPointer>

FakeBrowser::FakeBrowser(DeepLinkReceiver& deepLinks) : deepLinks_(deepLinks) {}

bool FakeBrowser::openUrl(const QUrl& url)
{
    if (!accepts) {
        return false;
    }
    opened.append(url);
    if (!follows) {
        return true;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = http_.get(request);
    // The reply can finish after the receiver is destroyed; the guarded pointer is then null and
    // the link is dropped.
    QPointer<DeepLinkReceiver> deepLinks(&deepLinks_);
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, deepLinks] {
        reply->deleteLater();
        const QByteArray location = reply->rawHeader("location");
        if (location.isEmpty() || !deepLinks) {
            return;
        }
        const QUrl link = QUrl::fromEncoded(location, QUrl::StrictMode);
        delivered.append(link);
        deepLinks->deliver(link);
    });
    return true;
}
