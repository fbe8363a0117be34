#pragma once

#include "features/projects/model/project.h"
#include "features/projects/presentation/status_tone.h"
#include "features/tasks/model/project_card_stats.h"
#include "features/tasks/model/task_item.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One card of the projects page: the project with the texts its card shows and the counts of its
// tasks among the tasks it was built from.
struct ProjectCard {
    Q_GADGET
    QML_VALUE_TYPE(projectCard)
    QML_UNCREATABLE("Cards come from the projects page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(Project project MEMBER project CONSTANT)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
    // As a number: QML reads a gadget's enumeration of a namespace as no type it can assign.
    Q_PROPERTY(int statusTone READ statusToneValue CONSTANT)
    Q_PROPERTY(QString progressText MEMBER progressText CONSTANT)
    Q_PROPERTY(QString dateRangeText MEMBER dateRangeText CONSTANT)
    Q_PROPERTY(QString createdText MEMBER createdText CONSTANT)
    Q_PROPERTY(QStringList visibleTags MEMBER visibleTags CONSTANT)
    Q_PROPERTY(QString openLabel MEMBER openLabel CONSTANT)

public:
    // A card shows at most this many tags.
    static constexpr qsizetype tagLimit = 4;

    QString id;
    Project project;
    QString statusLabel;
    StatusTone statusTone = StatusTone::Brand;
    QString progressText;
    QString dateRangeText;
    QString createdText;
    QStringList visibleTags;
    QString openLabel;

    int statusToneValue() const { return int(statusTone); }

    static ProjectCard of(const Project& project, ProjectCardStats stats);
    // The cards of `projects` in their order, counting `tasks` once for all of them.
    static QList<ProjectCard> allOf(const QList<Project>& projects, const QList<TaskItem>& tasks);

    friend bool operator==(const ProjectCard&, const ProjectCard&) = default;
};
