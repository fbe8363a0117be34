#pragma once

#include "features/ai/model/ai_provider_config.h"
#include "features/projects/model/project.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The pickers every page that asks the AI for a draft shows.
namespace ai_creation_choices {

inline const QString noProjectLabel = QStringLiteral("不属于项目");

// "name · model" for each provider, valued by its id.
QVariantList providers(const QList<AiProviderConfig>& configs);
// "不属于项目" (the value "") and then every project by name.
QVariantList projects(const QList<Project>& projects);

} // namespace ai_creation_choices
