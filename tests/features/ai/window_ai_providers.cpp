/*
 * Prepares AI providers through the repository and key service of the given registry, waiting for
 * each coroutine, so the state is in place when a function returns.
 */
#include "window_ai_providers.h"

#include "features/ai/model/ai_provider_config.h"
#include "features/ai/repository/ai_provider_config_repository.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "service_registry.h"
#include "support/coroutine_runner.h"
#include "support/fake_ai_provider.h"

#include <optional>

namespace window_ai_providers {

void addFakeModel(ServiceRegistry& services, const FakeAiProvider& model)
{
    AiProviderDraft draft;
    draft.providerName = QStringLiteral("Local");
    draft.baseUrl = model.origin() + QStringLiteral("/v1");
    draft.model = QStringLiteral("qwen-plus");
    draft.isDefaultForContent = true;
    const AiProviderConfig config = await(services.get<AiProviderConfigRepository>().create(draft));
    // Saved second because the key is filed under the id that `create` returns.
    await(services.get<AiProviderSecretService>().saveApiKey(config.id, QStringLiteral("sk-ui-test-1234")));
}

void forgetTheDefaultKey(ServiceRegistry& services)
{
    // A default must exist, as the result is used without a check. After `addFakeModel` the
    // default is the fake model's provider, so that one would lose its key.
    const std::optional<AiProviderConfig> seeded = await(services.get<AiProviderConfigRepository>().getDefaultForContent());
    await(services.get<AiProviderSecretService>().clearApiKey(seeded->id));
}

} // namespace window_ai_providers
