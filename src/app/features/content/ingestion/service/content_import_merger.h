#pragma once

#include "features/content/ingestion/model/content_import_field.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_item.h"

#include <QList>
#include <QSet>

// Decides, field by field, what an imported draft may replace in an existing content item. A
// value is filled when it is a text that is not blank or a non-empty topic list. By default the
// import only fills the item's blank fields; where both hold different values the user chooses.
// A merge never changes the item's type, stage, project, planned recording day or publications.
// Pure; lists come in the order of ContentImportField.
namespace content_import_merger {

// The fields blank in the item and filled in the draft.
QList<ContentImportField> defaultImportedFields(const ContentItem& existing, const ContentDraft& draft);

// The fields filled on both sides with different values: texts compare exactly as held, topics
// element by element in order.
QList<ContentImportField> conflicts(const ContentItem& existing, const ContentDraft& draft);

// The item as a draft, with the draft's value in each field of `useImported` (whatever either
// holds) and the draft's origin. Its platforms are those of the item's publications in their list
// order, or the primary platform alone when it has none.
ContentDraft merge(const ContentItem& existing, const ContentDraft& draft, const QSet<ContentImportField>& useImported);

} // namespace content_import_merger
