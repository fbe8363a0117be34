#pragma once

#include "features/content/model/content_item.h"
#include "features/content/presentation/stage_tone.h"
#include "features/sync/model/sync_record.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One card of the content board: the item with the texts its card shows and the stages its menu
// offers to move it to (every stage but its own, in pipeline order, as {stage, label} entries).
struct ContentCard {
    Q_GADGET
    QML_VALUE_TYPE(contentCard)
    QML_UNCREATABLE("Cards come from the content page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(ContentItem item MEMBER item CONSTANT)
    // As a number: QML reads a gadget's enumeration of a namespace as no type it can compare.
    Q_PROPERTY(int stage READ stageValue CONSTANT)
    Q_PROPERTY(QString stageLabel MEMBER stageLabel CONSTANT)
    Q_PROPERTY(int stageTone READ stageToneValue CONSTANT)
    Q_PROPERTY(QString syncBadge MEMBER syncBadge CONSTANT)
    Q_PROPERTY(QString editedText MEMBER editedText CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QStringList platformLabels MEMBER platformLabels CONSTANT)
    Q_PROPERTY(QString plannedText MEMBER plannedText CONSTANT)
    Q_PROPERTY(QString publishedText MEMBER publishedText CONSTANT)
    Q_PROPERTY(QString notes MEMBER notes CONSTANT)
    Q_PROPERTY(QVariantList moveTargets MEMBER moveTargets CONSTANT)

public:
    QString id;
    ContentItem item;
    QString stageLabel;
    // Empty for an item without a sync record.
    QString syncBadge;
    QString editedText;
    QString description;
    QStringList platformLabels;
    // Empty when the day is not set.
    QString plannedText;
    QString publishedText;
    QString notes;
    QVariantList moveTargets;

    int stageValue() const { return int(item.stage); }
    int stageToneValue() const { return int(toneOf(item.stage)); }

    static ContentCard of(const ContentItem& item, std::optional<SyncStatus> syncStatus);

    friend bool operator==(const ContentCard&, const ContentCard&) = default;
};
