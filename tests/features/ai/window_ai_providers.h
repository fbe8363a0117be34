#pragma once

class FakeAiProvider;
class ServiceRegistry;

// The AI providers of a signed-in window with the creator-week seed, as the AI pages' UI tests set
// them up.
namespace window_ai_providers {

// A provider of the fake model, enabled and default in place of the seeded one, with a key.
void addFakeModel(ServiceRegistry& services, const FakeAiProvider& model);
// The seeded default provider loses its key; the other one keeps none.
void forgetTheDefaultKey(ServiceRegistry& services);

} // namespace window_ai_providers
