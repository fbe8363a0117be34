/*
 * Starts the host with an adding editor, so `editor` has an object before the first opening.
 */
#include "features/settings/presentation/ai_provider_editor_host.h"

#include <memory>

AiProviderEditorHost::AiProviderEditorHost(QObject* parent) : DialogHost(std::make_unique<AiProviderEditor>(), parent)
{
}
