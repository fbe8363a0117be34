#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Compiles page documents in the background, one after another, so that a page shown for the first
// time finds its types loaded instead of waiting on the UI thread for the engine's type loader. It
// starts after the window's next frame once it is `active` (its host shows what it came for), so
// that frame waits for no compile. A document that does not compile is left for its first showing
// to report.
class PageDocumentPreloader : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> documents MEMBER documents_)
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow)
    Q_PROPERTY(bool active READ isActive WRITE setActive)

public:
    explicit PageDocumentPreloader(QObject* parent = nullptr);

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    bool isActive() const { return active_; }
    void setActive(bool active);

    void classBegin() override {}
    void componentComplete() override;

private:
    void startAfterNextFrame();
    void compileNext();

    QList<QUrl> documents_;
    QPointer<QQuickWindow> window_;
    bool active_ = false;
    bool complete_ = false;
    bool started_ = false;
    qsizetype next_ = 0;
};
