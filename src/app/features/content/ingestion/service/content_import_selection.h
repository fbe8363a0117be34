#pragma once

#include "features/content/ingestion/model/content_import_field.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_item.h"

#include <QList>
#include <QSet>

// Which fields of an import the preview hands on. Creating takes every field. Merging into an
// existing item takes the item's blank fields, the conflicting fields the user settles for the
// import, and every field the user edited in the preview: an edit is a choice, so it reaches the
// item instead of being dropped in silence. A plain value.
class ContentImportSelection {
public:
    static ContentImportSelection forCreate();
    static ContentImportSelection forMerge(const ContentItem& existing, const ContentDraft& draft);

    // The fields where item and import hold different values; empty when creating.
    const QList<ContentImportField>& conflicts() const { return conflicts_; }
    const QSet<ContentImportField>& useImported() const { return useImported_; }
    bool usesImported(ContentImportField field) const { return useImported_.contains(field); }

    // The user's answer for a field: keep the item's value or take the preview's.
    void choose(ContentImportField field, bool takeImported);
    void markEdited(ContentImportField field) { choose(field, true); }

private:
    ContentImportSelection(QList<ContentImportField> conflicts, QSet<ContentImportField> useImported)
        : conflicts_(std::move(conflicts)), useImported_(std::move(useImported))
    {
    }

    QList<ContentImportField> conflicts_;
    QSet<ContentImportField> useImported_;
};
