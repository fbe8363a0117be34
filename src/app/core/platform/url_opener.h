#pragma once

#include <QUrl>

// Opens a web address in the system browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the platform accepted the request.
    virtual bool openUrl(const QUrl& url) = 0;
};
