#pragma once

#include "features/content/model/content_enums.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace StageTones {
Q_NAMESPACE
QML_NAMED_ELEMENT(StageTone)

// The colour pair of a content stage: Quiet is textSecondary on fill, Warning warning on
// warningSoft, Data data on dataSoft, Brand brand on brandSoft, Error error on errorSoft.
enum class StageTone { Quiet, Warning, Data, Brand, Error };
Q_ENUM_NS(StageTone)

} // namespace StageTones

using StageTones::StageTone;

// Idea quiet; awaiting recording and awaiting publish warning; recorded data; editing and
// published brand; abandoned error.
StageTone toneOf(ContentStage stage);
