#pragma once

#include "core/platform/deep_link_receiver.h"
#include "core/platform/url_opener.h"

#include <QObject>

#include <memory>

class QQmlEngine;

// The host's plug-ins of one engine: the host registers them before it runs an entry point on that
// engine, and the app looks them up from there. Only the main window's engine gets plug-ins.
class PluginRegistry : public QObject {
    Q_OBJECT

public:
    // The registry of `engine`, made on first use as a child of the engine.
    static PluginRegistry& of(QQmlEngine& engine);

    void registerUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }

    // None until the host registers one.
    UrlOpener* urlOpener() const { return urlOpener_.get(); }
    DeepLinkReceiver& deepLinks() { return deepLinks_; }

private:
    using QObject::QObject;

    std::unique_ptr<UrlOpener> urlOpener_;
    DeepLinkReceiver deepLinks_;
};
