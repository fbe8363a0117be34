#pragma once

#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace StatusTones {
Q_NAMESPACE
QML_NAMED_ELEMENT(StatusTone)

// The colour pair of a status label: Data is data on dataSoft, Brand brand on brandSoft, Quiet
// textSecondary on fill, Faint textTertiary on fill.
enum class StatusTone { Data, Brand, Quiet, Faint };
Q_ENUM_NS(StatusTone)

} // namespace StatusTones

using StatusTones::StatusTone;

// A project's status on its card: planned in data, active and completed in brand, archived faint.
StatusTone cardToneOf(ProjectStatus status);
// A project's status on its own page: active in brand, the others quiet.
StatusTone headerToneOf(ProjectStatus status);
// A milestone's status: not started quiet, in progress in data, completed in brand.
StatusTone toneOf(MilestoneStatus status);
