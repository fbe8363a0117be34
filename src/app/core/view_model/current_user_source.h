#pragma once

#include <QObject>
#include <QString>

#include <optional>

// Who is signed in, as the view models follow it: the current user's id, none while nobody is, and
// `changed` after every sign-in, restore or sign-out (also when the id stays the same).
class CurrentUserSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<QString> currentUserId() const = 0;

signals:
    void changed();
};
