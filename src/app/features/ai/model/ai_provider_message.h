#pragma once

#include "core/utils/json.h"

#include <QString>

// One message of a chat-completion request.
struct AiProviderMessage {
    // "system" or "user".
    QString role;
    QString content;

    // {"role", "content"}, in this order.
    Json toJson() const { return Json{{"role", role.toStdString()}, {"content", content.toStdString()}}; }

    bool operator==(const AiProviderMessage&) const = default;
};
