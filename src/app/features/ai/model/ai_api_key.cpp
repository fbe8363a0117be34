/*
 * Checks a key character by character and rejects it at the first white-space or control
 * character.
 */
#include "features/ai/model/ai_api_key.h"

#include <algorithm>

namespace ai_api_key {

bool isWellFormed(const QString& key)
{
    return std::none_of(key.cbegin(), key.cend(), [](QChar character) {
        return character.isSpace() || character.category() == QChar::Other_Control;
    });
}

} // namespace ai_api_key
