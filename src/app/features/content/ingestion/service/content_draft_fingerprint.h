#pragma once

#include "features/content/model/content_draft.h"

#include <QString>

// What identifies the content of a creation request: the SHA-256, as 64 lowercase hexadecimal
// characters, of the compact JSON of the draft's content fields (a "version" 1, the texts, type,
// stage, topics, platforms in the canonical order, project, planned recording day as its UTC
// midnight, notes, and the origin's source type, agent and request id; none as null). The origin's
// name, URL, raw text and creation time are left out, so two requests that differ only in them
// are the same request. Non-ASCII text and "/" are written as themselves. Meant for a normalised
// draft; pure. A stored fingerprint is compared when a request id comes again, so this form never
// changes.
QString draftFingerprint(const ContentDraft& draft);
