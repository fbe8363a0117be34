#pragma once

#include "features/content/presentation/content_card.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One row of the board's card grid: the cards that stand side by side. The board is a list of
// rows, so a board of thousands of items makes only the rows in view.
struct ContentCardRow {
    Q_GADGET
    QML_VALUE_TYPE(contentCardRow)
    QML_UNCREATABLE("Card rows come from the content page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QVariantList cards READ cardValues CONSTANT)

public:
    // Its cards' ids: a row keeps its key while the same cards stand in it.
    QString id;
    QList<ContentCard> cards;

    QVariantList cardValues() const;

    // The cards in their order, `columns` to a row (at least one).
    static QList<ContentCardRow> rowsOf(const QList<ContentCard>& cards, int columns);

    friend bool operator==(const ContentCardRow&, const ContentCardRow&) = default;
};
