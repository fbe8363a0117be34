/*
 * Holds the detail page's edits between a load and a save. Data comes in through `fillFrom` or
 * `fillFromDraft`, which share `takeTexts`, is changed by the setters and pickers, and leaves
 * through `assetInput`. Optional texts are kept as plain strings, so none and empty look alike
 * here. `filled` announces replaced texts, `changed` the choices, the planned day and the title's
 * error, and `titleChanged` the title. `validate` belongs before `assetInput`, which checks
 * nothing itself.
 */
#include "features/content/presentation/content_detail_form.h"

#include "core/view_model/choice.h"
#include "features/content/model/content_draft.h"
#include "features/content/presentation/content_date_format.h"
#include "features/content/model/content_item.h"
#include "features/content/presentation/content_topics_text.h"
#include "features/content/recording/model/recording_session_input.h"

namespace {

// Offers the values in the order of the storage-name table, each under its number, which
// `enumValue` turns back into the enumerator.
template <typename Enum>
QVariantList enumChoices()
{
    QList<Choice> choices;
    for (const auto& [value, name] : StorageNames<Enum>::names) {
        choices.append({int(value), labelOf(value)});
    }
    return choiceList(choices);
}

// Searches the table instead of casting, so a number without an enumerator gives none and the
// choosers leave their field as it was.
template <typename Enum>
std::optional<Enum> enumValue(int value)
{
    for (const auto& [candidate, name] : StorageNames<Enum>::names) {
        if (int(candidate) == value) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

ContentDetailForm::ContentDetailForm(QDate today, QObject* parent) : QObject(parent), today_(today) {}

void ContentDetailForm::setTitle(const QString& text)
{
    // A field that writes back the text it was just given raises no second signal.
    if (text != title_) {
        title_ = text;
        emit titleChanged();
    }
}

QString ContentDetailForm::stageFieldKey() const
{
    return QStringLiteral("content-stage-") + toStorage(stage_);
}

QString ContentDetailForm::plannedRecordDateText() const
{
    return plannedRecordDate_ ? formatContentDate(*plannedRecordDate_) : noDateText;
}

QString ContentDetailForm::plannedRecordPickerDate() const
{
    return plannedRecordDate_.value_or(today_).toString(Qt::ISODate);
}

QVariantList ContentDetailForm::typeChoices() const
{
    return enumChoices<ContentType>();
}

QVariantList ContentDetailForm::stageChoices() const
{
    return enumChoices<ContentStage>();
}

QVariantList ContentDetailForm::projectChoices() const
{
    // The empty value equals what `projectIdText` gives for no project, so the picker can match
    // it; `chooseProject` turns it back into none.
    QList<Choice> choices{{QString(), QStringLiteral("不关联项目")}};
    for (const Project& project : projects_) {
        choices.append({project.id, project.name});
    }
    return choiceList(choices);
}

void ContentDetailForm::setProjects(QList<Project> projects)
{
    projects_ = std::move(projects);
    emit changed();
}

bool ContentDetailForm::fillFrom(const ContentItem& item)
{
    // A reload of the same item stops here and leaves the typed values alone. The result also
    // tells the page's controller whether to refill the publication editors.
    if (filledFrom_ == item.id) {
        return false;
    }
    filledFrom_ = item.id;
    takeTexts(item, item.description);
    contentType_ = item.contentType;
    stage_ = item.stage;
    projectId_ = item.projectId;
    plannedRecordDate_ = item.plannedRecordDate;
    titleError_.clear();
    emit filled();
    emit changed();
    return true;
}

// Leaves `filledFrom_` as it is, so a later load of the same item does not overwrite the imported
// fields.
void ContentDetailForm::fillFromDraft(const ContentDraft& draft)
{
    takeTexts(draft, draft.summary);
    contentType_ = draft.contentType;
    stage_ = draft.initialStage;
    projectId_ = draft.projectId;
    plannedRecordDate_ = draft.plannedRecordDate;
    emit filled();
    emit changed();
}

template <typename Record>
void ContentDetailForm::takeTexts(const Record& record, const std::optional<QString>& description)
{
    title_ = record.title;
    subtitle_ = record.subtitle.value_or(QString());
    description_ = description.value_or(QString());
    hook_ = record.hook.value_or(QString());
    script_ = record.script.value_or(QString());
    visualPlan_ = record.visualPlan.value_or(QString());
    coverTitle_ = record.coverTitle.value_or(QString());
    coverSubtitle_ = record.coverSubtitle.value_or(QString());
    topics_ = content_topics_text::format(record.topics);
    notes_ = record.notes.value_or(QString());
    // Sent before the callers set the type, stage, project and planned day, so a listener can rely
    // on the texts alone at this point.
    emit titleChanged();
}

// Does not emit `filled`, so the text fields are not told to show their texts anew.
void ContentDetailForm::takeStage(ContentStage stage)
{
    stage_ = stage;
    emit changed();
}

void ContentDetailForm::chooseType(int value)
{
    if (const auto type = enumValue<ContentType>(value)) {
        contentType_ = *type;
        emit changed();
    }
}

void ContentDetailForm::chooseStage(int value)
{
    if (const auto stage = enumValue<ContentStage>(value)) {
        stage_ = *stage;
        emit changed();
    }
}

void ContentDetailForm::chooseProject(const QString& projectId)
{
    projectId_ = projectId.isEmpty() ? std::nullopt : std::optional<QString>(projectId);
    emit changed();
}

void ContentDetailForm::pickPlannedRecordDate(const QString& isoDate)
{
    // A day that does not exist, such as "2025-02-30", parses to an invalid date, and the earlier
    // planned day stays.
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (day.isValid()) {
        plannedRecordDate_ = day;
        emit changed();
    }
}

void ContentDetailForm::clearPlannedRecordDate()
{
    plannedRecordDate_.reset();
    emit changed();
}

bool ContentDetailForm::validate()
{
    // A title of nothing but spaces counts as empty. A passing check clears the earlier message,
    // and `changed` goes out either way so the page shows or drops it.
    titleError_ = title_.trimmed().isEmpty() ? titleRequiredMessage : QString();
    emit changed();
    return titleError_.isEmpty();
}

// Topics are the one text converted here: `parse` makes a list of the single text that `format`
// produced when the form was filled.
ContentAssetInput ContentDetailForm::assetInput(QList<PlatformPublicationInput> publications) const
{
    // Raw texts: the repository trims them and turns empty ones into none.
    return {.title = title_,
            .subtitle = subtitle_,
            .description = description_,
            .contentType = contentType_,
            .stage = stage_,
            .projectId = projectId_,
            .hook = hook_,
            .script = script_,
            .visualPlan = visualPlan_,
            .coverTitle = coverTitle_,
            .coverSubtitle = coverSubtitle_,
            .topics = content_topics_text::parse(topics_),
            .plannedRecordDate = plannedRecordDate_,
            .notes = notes_,
            .publications = std::move(publications)};
}

QString ContentDetailForm::teleprompterTitle() const
{
    const QString trimmed = title_.trimmed();
    return trimmed.isEmpty() ? RecordingSessionInput::defaultTitle : trimmed;
}
