/*
 * Starts a selection and records the user's answers on it. For a merge, the merger supplies both
 * the conflict list and the fields taken by default; creating needs no existing item to compare
 * with, so its conflict list is empty.
 */
#include "features/content/ingestion/service/content_import_selection.h"

#include "features/content/ingestion/service/content_import_merger.h"

ContentImportSelection ContentImportSelection::forCreate()
{
    return ContentImportSelection({}, QSet<ContentImportField>(allContentImportFields.begin(), allContentImportFields.end()));
}

ContentImportSelection ContentImportSelection::forMerge(const ContentItem& existing, const ContentDraft& draft)
{
    const QList<ContentImportField> defaults = content_import_merger::defaultImportedFields(existing, draft);
    return ContentImportSelection(content_import_merger::conflicts(existing, draft),
                                  QSet<ContentImportField>(defaults.begin(), defaults.end()));
}

// Only the set changes: a settled field stays in conflicts(), the last answer for a field wins,
// and repeating an answer has no effect.
void ContentImportSelection::choose(ContentImportField field, bool takeImported)
{
    if (takeImported) {
        useImported_.insert(field);
    } else {
        useImported_.remove(field);
    }
}
