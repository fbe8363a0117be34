#pragma once

#include <QString>
#include <QStringList>

// The topics of a content item as the detail page's text field holds them.
namespace content_topics_text {

// Each topic with "#" in front, separated by one blank: "#a #b".
QString format(const QStringList& topics);
// Splits at ",", "，", line breaks and before a "#" that follows white space; each piece trimmed and
// stripped of one leading "#". Empty pieces are left out; duplicates stay (the repository drops
// them).
QStringList parse(const QString& text);

} // namespace content_topics_text
