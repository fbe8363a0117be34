#include "core/router/page_document_preloader.h"

#include <QQmlComponent>
#include <QQmlEngine>

PageDocumentPreloader::PageDocumentPreloader(QObject* parent) : QObject(parent) {}

void PageDocumentPreloader::setWindow(QQuickWindow* window)
{
    window_ = window;
    startAfterNextFrame();
}

void PageDocumentPreloader::setActive(bool active)
{
    active_ = active;
    startAfterNextFrame();
}

void PageDocumentPreloader::componentComplete()
{
    complete_ = true;
    startAfterNextFrame();
}

void PageDocumentPreloader::startAfterNextFrame()
{
    if (started_ || !complete_ || !active_ || !window_) {
        return;
    }
    started_ = true;
    connect(window_, &QQuickWindow::frameSwapped, this, &PageDocumentPreloader::compileNext,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    window_->update();
}

void PageDocumentPreloader::compileNext()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || next_ >= documents_.size()) {
        return;
    }
    // One at a time, so a document the UI thread needs meanwhile waits for one compile at most. The
    // components stay with the preloader, and their compiled types with them.
    auto* component = new QQmlComponent(engine, documents_.at(next_++), QQmlComponent::Asynchronous, this);
    if (component->isLoading()) {
        connect(component, &QQmlComponent::statusChanged, this, &PageDocumentPreloader::compileNext,
                Qt::SingleShotConnection);
    } else {
        QMetaObject::invokeMethod(this, &PageDocumentPreloader::compileNext, Qt::QueuedConnection);
    }
}
