#pragma once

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
