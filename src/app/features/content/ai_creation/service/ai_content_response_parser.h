#pragma once

#include "core/utils/errors.h"

#include <QString>
#include <QStringList>

#include <optional>

// The fields of a content draft that the model wrote, each trimmed; the optional ones are none
// when the model left them out or blank.
struct ParsedAiContent {
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> summary;
    std::optional<QString> hook;
    QString script;
    std::optional<QString> visualPlan;
    std::optional<QString> coverTitle;
    std::optional<QString> coverSubtitle;
    QStringList topics;
};

// A model's answer that gives no usable draft, with the sentence the user is shown; its text is
// that sentence alone.
class AiContentResponseException : public MessageError {
public:
    using MessageError::MessageError;
};

// Reads the draft out of the model's answer: the JSON object may stand alone, in a Markdown code
// fence or amid other text. A title and a script are required; any other field that is no
// non-blank string counts as left out, and topics are cleaned as every draft's are. Stateless;
// fails only with AiContentResponseException.
class AiContentResponseParser {
public:
    ParsedAiContent parse(const QString& text) const;
};
