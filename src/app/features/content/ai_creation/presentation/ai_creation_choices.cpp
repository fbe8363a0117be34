/*
 * Turns provider configurations and projects into the value-and-label lists that pickers show,
 * keeping the caller's order.
 */
#include "features/content/ai_creation/presentation/ai_creation_choices.h"

#include "core/view_model/choice.h"

namespace ai_creation_choices {

QVariantList providers(const QList<AiProviderConfig>& configs)
{
    QList<Choice> choices;
    for (const AiProviderConfig& config : configs) {
        choices.append({config.id, config.providerName + QStringLiteral(" · ") + config.model});
    }
    return choiceList(choices);
}

QVariantList projects(const QList<Project>& projects)
{
    // The entry for no project has an empty id, so an empty project list still gives one choice.
    QList<Choice> choices{{QString(), noProjectLabel}};
    for (const Project& project : projects) {
        choices.append({project.id, project.name});
    }
    return choiceList(choices);
}

} // namespace ai_creation_choices
