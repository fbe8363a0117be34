/*
 * Loads an item's fields into editable texts and gathers them into a result on submit. Absent
 * optional texts become empty strings, and the tags travel through a single text, joined on
 * loading and split on submitting.
 */
#include "features/inbox/presentation/inbox_editor_model.h"

#include "core/view_model/choice.h"

#include <QRegularExpression>

InboxEditorModel::InboxEditorModel(const std::optional<InboxItem>& item, QObject* parent) : QObject(parent)
{
    if (!item) {
        return;
    }
    editing_ = true;
    type_ = item->type;
    itemTitle_ = item->title;
    summary_ = item->summary;
    discussionProcess_ = item->discussionProcess.value_or(QString());
    conclusion_ = item->conclusion.value_or(QString());
    openQuestions_ = item->openQuestions.value_or(QString());
    nextSteps_ = item->nextSteps.value_or(QString());
    sourceLabel_ = item->sourceLabel.value_or(QString());
    sourceUrl_ = item->sourceUrl.value_or(QString());
    tagsText_ = item->tags.join(QStringLiteral("、"));
}

QString InboxEditorModel::title() const
{
    return editing_ ? QStringLiteral("编辑素材") : QStringLiteral("新建素材");
}

void InboxEditorModel::setTypeIndex(int index)
{
    const auto& names = StorageNames<InboxType>::names;
    // An index outside the list is ignored, and the current type emits nothing. typeIndex returns
    // the enum's value while this reads a position in names, so both orders must agree.
    if (index < 0 || index >= int(names.size()) || names[index].first == type_) {
        return;
    }
    type_ = names[index].first;
    emit changed();
}

QVariantList InboxEditorModel::typeChoices()
{
    QStringList labels;
    for (const auto& [type, name] : StorageNames<InboxType>::names) {
        labels << labelOf(type);
    }
    return indexedChoiceList(labels);
}

QStringList InboxEditorModel::splitTags(const QString& text)
{
    // A run counts as one separator, so "a, b、c" gives a, b and c. A separator at either end still
    // leaves an empty piece, as in ",a", which the loop drops.
    static const QRegularExpression separators(QStringLiteral("[,，、\\s]+"));
    QStringList tags;
    for (const QString& piece : text.split(separators)) {
        if (!piece.trimmed().isEmpty()) {
            tags << piece.trimmed();
        }
    }
    return tags;
}

bool InboxEditorModel::submit()
{
    // Cleared first, so that a refused attempt cannot leave the result of an earlier one behind.
    result_.reset();
    if (itemTitle_.trimmed().isEmpty() || summary_.trimmed().isEmpty()) {
        emit refused(missingTextsMessage);
        return false;
    }
    result_ = InboxEditorResult{type_,          itemTitle_, summary_,     discussionProcess_, conclusion_,
                                openQuestions_, nextSteps_, sourceLabel_, sourceUrl_,         splitTags(tagsText_)};
    return true;
}
