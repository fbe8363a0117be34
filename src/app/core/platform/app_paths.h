#pragma once

#include <QString>

// The directories the app writes to. Tests and tools pass their own, so nothing they run touches
// the user's profile.
struct AppPaths {
    QString documents;          // the local database
    QString applicationSupport; // small device preferences (the theme file)
    QString temporary;          // SQLite's temporary files

    // The platform's per-app locations. There is no per-app container on Linux, so documents and
    // application support are both the app data location; the host sets the application name first.
    static AppPaths standard();
};
