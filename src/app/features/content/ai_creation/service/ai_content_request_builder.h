#pragma once

#include "features/ai/model/ai_provider_message.h"

#include <QList>

struct AiContentCreationRequest;
struct UserSettings;

// Turns a request for a content draft and the user's settings into the chat messages for the
// model: first the system message with the reply's JSON contract and the user's standing writing
// instructions, then the user message with the brief. Stateless; never fails.
class AiContentRequestBuilder {
public:
    QList<AiProviderMessage> build(const AiContentCreationRequest& request, const UserSettings& settings) const;
};
