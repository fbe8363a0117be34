#pragma once

#include <QStringList>
#include <QtMessageHandler>

// Collects every message logged while it lives, with the app's own debug categories switched on,
// so a test can look through all of them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& messages() const;
    // The messages that contain any of `needles`.
    QStringList containing(const QStringList& needles) const;
};
