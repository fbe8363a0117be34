#pragma once

#include "features/projects/model/project.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the user chose for a project in the editor, before the project repository trims and checks
// it. Blank description means none. Every member is initialised, so designated initialisers may
// leave any of them out.
struct ProjectFields {
    QString name{};
    QString description{};
    ProjectStatus status = ProjectStatus::active;
    std::optional<QDate> startDate{};
    std::optional<QDate> targetDate{};
    QStringList tags{};
};
