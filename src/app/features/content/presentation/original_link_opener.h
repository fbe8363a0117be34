#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PluginRegistry;
class QJSEngine;
class QQmlEngine;

// Opens the original link of a publication or an origin record in the system browser, through the
// URL opener the host registered on this engine. Only an http or https address is ever handed
// on; any other link is refused here, whatever the page shows.
class OriginalLinkOpener : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OriginalLinks)
    QML_SINGLETON

public:
    explicit OriginalLinkOpener(PluginRegistry& plugins, QObject* parent = nullptr);

    static OriginalLinkOpener* create(QQmlEngine* engine, QJSEngine*);

    // Whether `open` would hand the link on.
    Q_INVOKABLE static bool canOpen(const QString& link);
    // True when the platform accepted the address; false for a refused link or without an opener.
    Q_INVOKABLE bool open(const QString& link);

private:
    QPointer<PluginRegistry> plugins_;
};
