#pragma once

#include <QDebug>
#include <QString>

// The cloud user that sign-in and restore return. Its text form is the bare word "OstrelProfile".
struct OstrelProfile {
    QString id;
    QString displayName;
    QString avatarLabel;

    bool operator==(const OstrelProfile&) const = default;
};

inline QDebug operator<<(QDebug debug, const OstrelProfile&)
{
    return debug << "OstrelProfile";
}
