#pragma once

#include "features/projects/model/milestone_overview.h"
#include "features/projects/presentation/status_tone.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One milestone of the shown project as its row shows it: title, description (may be empty), the
// status's label and tone, whether its menu offers "标记完成" (only while not completed), the
// progress as a bar's position (0 to 1) and as "42% · 1/3", and "目标 2026.3.5".
struct ProjectMilestoneRow {
    Q_GADGET
    QML_VALUE_TYPE(projectMilestoneRow)
    QML_UNCREATABLE("Rows come from the project detail page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
    // As an int: QML reads a namespace's enum in a gadget as a type error.
    Q_PROPERTY(int tone READ toneValue CONSTANT)
    Q_PROPERTY(bool canComplete MEMBER canComplete CONSTANT)
    Q_PROPERTY(qreal progress MEMBER progress CONSTANT)
    Q_PROPERTY(QString progressText MEMBER progressText CONSTANT)
    Q_PROPERTY(QString targetText MEMBER targetText CONSTANT)

public:
    QString id;
    QString title;
    QString description;
    QString statusLabel;
    StatusTone tone = StatusTone::Quiet;
    bool canComplete = true;
    qreal progress = 0;
    QString progressText;
    QString targetText;

    int toneValue() const { return int(tone); }

    static ProjectMilestoneRow of(const MilestoneOverview& overview);

    friend bool operator==(const ProjectMilestoneRow&, const ProjectMilestoneRow&) = default;
};
