/*
 * Compares an existing item with an imported draft and builds the draft that results from the
 * user's choice. The two valueOf overloads bring both sides to the same FieldValue form, so that
 * one loop over allContentImportFields can serve the default selection and the conflicts. merge
 * uses the same values in the other direction, writing them through assign. It starts from an
 * empty draft, takes the fields that an import may not touch from the item, and then fills in the
 * selectable ones.
 */
#include "features/content/ingestion/service/content_import_merger.h"

#include <variant>

namespace content_import_merger {

namespace {

// A field's value on either side: a text (none when absent) or the topics.
using FieldValue = std::variant<std::optional<QString>, QStringList>;

// The item's description is the counterpart of the draft's summary. The title is a plain text on
// both sides and is wrapped in an optional to fit FieldValue, so it is present even when empty. A
// new ContentImportField needs a case here, in the draft overload and in assign; without one,
// these two would run into Q_UNREACHABLE, which is undefined behaviour.
FieldValue valueOf(const ContentItem& item, ContentImportField field)
{
    switch (field) {
    case ContentImportField::title: return std::optional(item.title);
    case ContentImportField::subtitle: return item.subtitle;
    case ContentImportField::summary: return item.description;
    case ContentImportField::hook: return item.hook;
    case ContentImportField::script: return item.script;
    case ContentImportField::visualPlan: return item.visualPlan;
    case ContentImportField::coverTitle: return item.coverTitle;
    case ContentImportField::coverSubtitle: return item.coverSubtitle;
    case ContentImportField::topics: return item.topics;
    case ContentImportField::notes: return item.notes;
    }
    Q_UNREACHABLE();
}

FieldValue valueOf(const ContentDraft& draft, ContentImportField field)
{
    switch (field) {
    case ContentImportField::title: return std::optional(draft.title);
    case ContentImportField::subtitle: return draft.subtitle;
    case ContentImportField::summary: return draft.summary;
    case ContentImportField::hook: return draft.hook;
    case ContentImportField::script: return draft.script;
    case ContentImportField::visualPlan: return draft.visualPlan;
    case ContentImportField::coverTitle: return draft.coverTitle;
    case ContentImportField::coverSubtitle: return draft.coverSubtitle;
    case ContentImportField::topics: return draft.topics;
    case ContentImportField::notes: return draft.notes;
    }
    Q_UNREACHABLE();
}

// Must not be called on a topics value: std::get throws std::bad_variant_access when the variant
// holds the other alternative.
std::optional<QString> textOf(const FieldValue& value)
{
    return std::get<std::optional<QString>>(value);
}

// The value must come from valueOf for the same field, so that the variant holds the type the case
// expects. An absent title becomes an empty text because the draft's title cannot be none.
void assign(ContentDraft& draft, ContentImportField field, const FieldValue& value)
{
    switch (field) {
    case ContentImportField::title: draft.title = textOf(value).value_or(QString()); return;
    case ContentImportField::subtitle: draft.subtitle = textOf(value); return;
    case ContentImportField::summary: draft.summary = textOf(value); return;
    case ContentImportField::hook: draft.hook = textOf(value); return;
    case ContentImportField::script: draft.script = textOf(value); return;
    case ContentImportField::visualPlan: draft.visualPlan = textOf(value); return;
    case ContentImportField::coverTitle: draft.coverTitle = textOf(value); return;
    case ContentImportField::coverSubtitle: draft.coverSubtitle = textOf(value); return;
    case ContentImportField::topics: draft.topics = std::get<QStringList>(value); return;
    case ContentImportField::notes: draft.notes = textOf(value); return;
    }
}

bool isFilled(const FieldValue& value)
{
    // Topics are handled first because textOf would throw on them.
    if (const auto* topics = std::get_if<QStringList>(&value)) {
        return !topics->isEmpty();
    }
    const std::optional<QString> text = textOf(value);
    return text && !text->trimmed().isEmpty();
}

// Keep receives the item's value first and the draft's second; both predicates below rely on that
// order, and swapping them would reverse the default selection.
template <typename Keep>
QList<ContentImportField> fieldsWhere(const ContentItem& existing, const ContentDraft& draft, Keep keep)
{
    QList<ContentImportField> fields;
    for (const ContentImportField field : allContentImportFields) {
        if (keep(valueOf(existing, field), valueOf(draft, field))) {
            fields << field;
        }
    }
    return fields;
}

QList<ContentPlatform> publicationPlatforms(const ContentItem& item)
{
    QList<ContentPlatform> platforms;
    for (const PlatformPublication& publication : item.publications) {
        // Several publications may share a platform, so publications on A, B and A give the list
        // A, B.
        if (!platforms.contains(publication.platform)) {
            platforms << publication.platform;
        }
    }
    return platforms.isEmpty() ? QList{item.platform} : platforms;
}

} // namespace

QList<ContentImportField> defaultImportedFields(const ContentItem& existing, const ContentDraft& draft)
{
    // Never overlaps with the conflicts, which need the item's field to be filled. Fields blank in
    // the draft are left out, so the default selection cannot erase anything.
    return fieldsWhere(existing, draft, [](const FieldValue& own, const FieldValue& imported) {
        return !isFilled(own) && isFilled(imported);
    });
}

QList<ContentImportField> conflicts(const ContentItem& existing, const ContentDraft& draft)
{
    return fieldsWhere(existing, draft, [](const FieldValue& own, const FieldValue& imported) {
        // Trimming counts only for being filled, not for the comparison, so "A" and "A " conflict.
        // Likewise the topics a, b conflict with b, a.
        return isFilled(own) && isFilled(imported) && own != imported;
    });
}

ContentDraft merge(const ContentItem& existing, const ContentDraft& draft, const QSet<ContentImportField>& useImported)
{
    ContentDraft merged;
    // These come from the item even when the draft holds other values, since no ContentImportField
    // stands for them and the loop below cannot overwrite them.
    merged.contentType = existing.contentType;
    merged.initialStage = existing.stage;
    merged.targetPlatforms = publicationPlatforms(existing);
    merged.projectId = existing.projectId;
    merged.plannedRecordDate = existing.plannedRecordDate;
    merged.origin = draft.origin;
    for (const ContentImportField field : allContentImportFields) {
        // The selection alone decides: choosing a field that is blank in the draft clears it, and
        // a conflict that was not chosen keeps the item's value.
        assign(merged, field, useImported.contains(field) ? valueOf(draft, field) : valueOf(existing, field));
    }
    return merged;
}

} // namespace content_import_merger
