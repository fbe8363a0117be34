#pragma once

#include <QObject>
#include <QUrl>

// Where the platform hands the host the app's custom-scheme URLs (the sign-in callback). The host
// forwards whatever it emits to the main engine's deep-link receiver; tests emit their own.
class DeepLinkSource : public QObject {
    Q_OBJECT

public:
    static inline const QString scheme = QStringLiteral("com.quenlor.corvadi");

    using QObject::QObject;

    // Whether `url` is one of the app's own links; nothing else is ever forwarded.
    static bool isAppLink(const QUrl& url) { return url.isValid() && url.scheme().toLower() == scheme; }

signals:
    void received(const QUrl& url);
};
