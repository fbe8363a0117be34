/*
 * Converts between a list of topics and the one text in which they are edited. For plain topics
 * `parse` undoes `format`: "a" and "b" become "#a #b" and split back into the same two.
 */
#include "features/content/presentation/content_topics_text.h"

#include <QRegularExpression>

namespace content_topics_text {

QString format(const QStringList& topics)
{
    QStringList written;
    written.reserve(topics.size());
    for (const QString& topic : topics) {
        written.append(QLatin1Char('#') + topic);
    }
    return written.join(QLatin1Char(' '));
}

QStringList parse(const QString& text)
{
    // The look-ahead leaves the "#" on the next piece, and a blank without one does not split:
    // "#new york #b" gives "new york" and "b".
    static const QRegularExpression separator(QStringLiteral("[,，\\n]|\\s+(?=#)"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QStringList topics;
    for (const QString& piece : text.split(separator)) {
        QString topic = piece.trimmed();
        if (topic.startsWith(QLatin1Char('#'))) {
            topic = topic.mid(1);
        }
        // A lone "#" has become empty by now and is dropped.
        if (!topic.isEmpty()) {
            topics.append(topic);
        }
    }
    return topics;
}

} // namespace content_topics_text
