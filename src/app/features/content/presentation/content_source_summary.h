#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct ContentSource;

// An item's origin record as the detail page shows it: the label of its kind and the texts that
// are present (empty ones are not shown; a raw text of white space only counts as empty).
struct ContentSourceSummary {
    Q_GADGET
    QML_VALUE_TYPE(contentSourceSummary)
    QML_UNCREATABLE("Source summaries come from the content detail page's controller.")
    Q_PROPERTY(QString typeLabel MEMBER typeLabel CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString agent MEMBER agent CONSTANT)
    Q_PROPERTY(QString originalUrl MEMBER originalUrl CONSTANT)
    Q_PROPERTY(QString rawText MEMBER rawText CONSTANT)

public:
    static ContentSourceSummary of(const ContentSource& source);

    QString typeLabel;
    QString name;
    QString agent;
    QString originalUrl;
    QString rawText;

    bool operator==(const ContentSourceSummary&) const = default;
};
