#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One yes-or-no question a page asks before it acts: the dialog's title, its plain-text message,
// the confirm button's text, whether that button is in the error colour, and the text of the
// button that answers no. The sentences are built in C++ by the page's controller.
struct Confirmation {
    Q_GADGET
    QML_VALUE_TYPE(confirmation)
    QML_UNCREATABLE("A page's controller asks its questions through its confirmation host.")

    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString confirmText MEMBER confirmText CONSTANT)
    Q_PROPERTY(bool destructive MEMBER destructive CONSTANT)
    Q_PROPERTY(QString cancelText MEMBER cancelText CONSTANT)

public:
    QString title;
    QString message;
    QString confirmText = QStringLiteral("确定");
    bool destructive = false;
    QString cancelText = QStringLiteral("取消");

    // The question before something is deleted: "删除" in the error colour.
    static Confirmation deletion(QString title, QString message)
    {
        return {std::move(title), std::move(message), QStringLiteral("删除"), true};
    }

    bool operator==(const Confirmation&) const = default;
};
