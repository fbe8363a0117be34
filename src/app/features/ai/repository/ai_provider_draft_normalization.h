#pragma once

#include "features/ai/model/ai_provider_config.h"

namespace ai_provider_draft {

// The draft as it is stored: name, base URL and model trimmed, the base URL without trailing
// slashes but otherwise as typed (an upper-case "HTTPS" stays), the type OpenAI-compatible.
// Refused with an ArgumentError that names no argument, the first failing check in this order:
// "Provider name is required.", "A valid Base URL is required." (no scheme or no host),
// "Base URL must use HTTP or HTTPS.", "Base URL must use HTTPS unless it points to this computer
// or a private network." (plain http would carry the key in the clear), "Model is required.",
// "The default provider must be enabled.".
AiProviderDraft normalized(const AiProviderDraft& draft);

} // namespace ai_provider_draft
