#pragma once

#include <QObject>
#include <QUrl>

// The sequence of the app's custom-scheme URLs that reach the running app (the sign-in callback).
// The host feeds it from the platform; the app listens to `received`.
class DeepLinkReceiver : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void deliver(const QUrl& url) { emit received(url); }

signals:
    void received(const QUrl& url);
};
