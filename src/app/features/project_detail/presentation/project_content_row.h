#pragma once

#include "features/content/model/content_item.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One content item linked to the shown project, as its row shows it: the title, the stage's label
// and each display platform's label, and the planned publish day ("计划发布 2026.3.5", empty
// without one).
struct ProjectContentRow {
    Q_GADGET
    QML_VALUE_TYPE(projectContentRow)
    QML_UNCREATABLE("Rows come from the project detail page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString stageLabel MEMBER stageLabel CONSTANT)
    Q_PROPERTY(QStringList platformLabels MEMBER platformLabels CONSTANT)
    Q_PROPERTY(QString publishText MEMBER publishText CONSTANT)

public:
    QString id;
    QString title;
    QString stageLabel;
    QStringList platformLabels;
    QString publishText;

    static ProjectContentRow of(const ContentItem& item);

    friend bool operator==(const ProjectContentRow&, const ProjectContentRow&) = default;
};
