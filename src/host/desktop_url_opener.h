#pragma once

#include "core/platform/url_opener.h"

// Opens addresses with the desktop's default handler (the system browser for web addresses).
class DesktopUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};
