/*
 * Cuts the board's flat card list into rows of a given width and hands a row's cards to QML as
 * variants.
 */
#include "features/content/presentation/content_card_row.h"

#include <algorithm>

QVariantList ContentCardRow::cardValues() const
{
    QVariantList values;
    values.reserve(cards.size());
    for (const ContentCard& card : cards) {
        values << QVariant::fromValue(card);
    }
    return values;
}

QList<ContentCardRow> ContentCardRow::rowsOf(const QList<ContentCard>& cards, int columns)
{
    const qsizetype perRow = std::max(1, columns);
    QList<ContentCardRow> rows;
    // Rounds up to count a short last row: 7 cards at 3 per row give (7 + 2) / 3 = 3 rows.
    rows.reserve((cards.size() + perRow - 1) / perRow);
    for (qsizetype first = 0; first < cards.size(); first += perRow) {
        ContentCardRow row;
        // `mid` stops at the list's end, so the last row may be shorter.
        row.cards = cards.mid(first, perRow);
        QStringList ids;
        for (const ContentCard& card : row.cards) {
            ids << card.id;
        }
        row.id = ids.join(u' ');
        rows << std::move(row);
    }
    return rows;
}
