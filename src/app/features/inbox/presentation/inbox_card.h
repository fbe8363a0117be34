#pragma once

#include "features/inbox/model/inbox_item.h"
#include "features/sync/model/sync_record.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One card of the material library: the texts it shows of an item and whether it is in conflict.
struct InboxCard {
    Q_GADGET
    QML_VALUE_TYPE(inboxCard)
    QML_UNCREATABLE("Cards come from the inbox page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel CONSTANT)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
    Q_PROPERTY(bool inConflict MEMBER inConflict CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
    Q_PROPERTY(QString sourceText MEMBER sourceText CONSTANT)
    Q_PROPERTY(QString collectedText MEMBER collectedText CONSTANT)

public:
    QString id;
    QString title;
    QString typeLabel;
    QString statusLabel;
    bool inConflict = false;
    QString summary;
    // Each tag after "#".
    QStringList tags;
    // The source label, else the source type.
    QString sourceText;
    // "收录于 " and the creation time.
    QString collectedText;

    static InboxCard of(const InboxItem& item, std::optional<SyncStatus> status);

    friend bool operator==(const InboxCard&, const InboxCard&) = default;
};
