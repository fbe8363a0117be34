#pragma once

#include <QString>

namespace ai_api_key {

// The key travels in the request's "Authorization" header: a control character or white space
// inside it (a pasted line break) would change the request, so such a key is never stored or
// sent. `key` is the trimmed key; an empty one is well formed here (its own rule is "missing").
bool isWellFormed(const QString& key);

} // namespace ai_api_key
