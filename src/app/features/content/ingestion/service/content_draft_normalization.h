#pragma once

#include "features/content/model/content_draft.h"

#include <QStringList>

// The clean-up every draft gets before it is validated, fingerprinted and made into content. Pure.
namespace content_draft_normalization {

// Title trimmed (it may end up empty); subtitle, cover texts and project id trimmed, none when
// empty; summary, hook, script, visual plan and notes with line ends made LF and trimmed, none when
// empty; topics as `topics` below; platforms in the canonical order; the origin's name, agent, URL
// and request id trimmed, none when empty, its raw text untouched. The planned recording day is a
// calendar day already.
ContentDraft normalizeDraft(const ContentDraft& draft);

// Each topic trimmed, its leading "#"s removed and trimmed again, so "# AI", "#AI " and "AI" are one
// topic; empty ones dropped, later repeats dropped, first order kept. Every producer of drafts (the
// import and the AI drafting) cleans topics through it.
QStringList normalizeTopics(const QStringList& topics);

// The topics of a text that lists them: split at ASCII and full-width commas and semicolons, line
// ends and Unicode white space, then cleaned as above.
QStringList topicsFromText(const QString& text);

} // namespace content_draft_normalization
