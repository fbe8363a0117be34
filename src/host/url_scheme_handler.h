#pragma once

#include "host/deep_link_source.h"

// macOS delivers a custom-scheme link to the running application, which routes it to the handler
// registered for the scheme. This is that handler, for the app's scheme, while it lives.
class UrlSchemeHandler final : public DeepLinkSource {
    Q_OBJECT

public:
    explicit UrlSchemeHandler(QObject* parent = nullptr);
    ~UrlSchemeHandler() override;

public slots:
    void handleUrl(const QUrl& url);
};
