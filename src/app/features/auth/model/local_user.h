#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The signed-in user as the device keeps it: the cloud user id (the user id of every business
// row), the name shown in the user menu and the short label shown in its avatar.
struct LocalUser {
    Q_GADGET
    QML_VALUE_TYPE(localUser)
    QML_UNCREATABLE("Users come from the user session.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString avatarLabel MEMBER avatarLabel CONSTANT)

public:
    QString id;
    QString displayName;
    QString avatarLabel;

    bool operator==(const LocalUser&) const = default;
};
