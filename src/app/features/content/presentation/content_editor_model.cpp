#include "features/content/presentation/content_editor_model.h"

#include "core/utils/instant.h"
#include "core/view_model/choice.h"
#include "core/utils/ostrel_local_date.h"
#include "features/content/presentation/content_date_text.h"
#include "features/content/presentation/platform_toggles.h"
#include "features/projects/presentation/editor_date.h"


namespace {

std::optional<QString> textOrNone(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

} // namespace

ContentEditorModel::ContentEditorModel(QObject* parent) : QObject(parent) {}

void ContentEditorModel::begin(QList<Project> projects, const Defaults& defaults)
{
    projects_ = std::move(projects);
    contentType_ = defaults.contentType;
    title_.clear();
    description_.clear();
    notes_.clear();
    projectId_.clear();
    stage_ = defaults.stage;
    platforms_ = defaults.platforms.isEmpty() ? QList{ContentPlatform::douyin} : defaults.platforms;
    plannedDate_.reset();
    publishedDate_.reset();
    titleError_.clear();
    emit changed();
}

void ContentEditorModel::setTitle(const QString& title)
{
    if (title != title_) {
        title_ = title;
        emit changed();
    }
}

void ContentEditorModel::setDescription(const QString& description)
{
    if (description != description_) {
        description_ = description;
        emit changed();
    }
}

void ContentEditorModel::setNotes(const QString& notes)
{
    if (notes != notes_) {
        notes_ = notes;
        emit changed();
    }
}

QVariantList ContentEditorModel::projectOptions() const
{
    QList<Choice> options{{QString(), QStringLiteral("不属于项目")}};
    for (const Project& project : projects_) {
        options.append({project.id, project.name});
    }
    return choiceList(options);
}

void ContentEditorModel::setProjectId(const QString& projectId)
{
    if (projectId != projectId_) {
        projectId_ = projectId;
        emit changed();
    }
}

QVariantList ContentEditorModel::stageOptions()
{
    QList<Choice> options;
    for (const ContentStage stage : allContentStages) {
        options.append({int(stage), labelOf(stage)});
    }
    return choiceList(options);
}

void ContentEditorModel::setStage(ContentStage stage)
{
    if (stage == stage_) {
        return;
    }
    stage_ = stage;
    if (stage_ != ContentStage::published) {
        publishedDate_.reset();
    } else if (!publishedDate_) {
        publishedDate_ = OstrelLocalDate::today();
    }
    emit changed();
}

QVariantList ContentEditorModel::platformOptions() const
{
    return platformToggles(platforms_);
}

void ContentEditorModel::togglePlatform(int platform)
{
    const auto chosen = ContentPlatform(platform);
    if (!platforms_.removeOne(chosen)) {
        platforms_ << chosen;
    }
    emit changed();
}

QString ContentEditorModel::plannedDateText() const { return contentDateText(plannedDate_); }

QString ContentEditorModel::plannedPickerDate() const { return pickerDate(plannedDate_); }

void ContentEditorModel::pickPlannedDate(const QString& isoDate)
{
    if (const std::optional<QDate> day = pickedDate(isoDate)) {
        plannedDate_ = day;
        emit changed();
    }
}

void ContentEditorModel::clearPlannedDate()
{
    plannedDate_.reset();
    emit changed();
}

QString ContentEditorModel::publishedDateText() const { return contentDateText(publishedDate_); }

QString ContentEditorModel::publishedPickerDate() const { return pickerDate(publishedDate_); }

void ContentEditorModel::pickPublishedDate(const QString& isoDate)
{
    if (const std::optional<QDate> day = pickedDate(isoDate)) {
        publishedDate_ = day;
        emit changed();
    }
}

void ContentEditorModel::clearPublishedDate()
{
    publishedDate_.reset();
    emit changed();
}

void ContentEditorModel::submit()
{
    titleError_ = title_.trimmed().isEmpty() ? titleMissingMessage : QString();
    emit changed();
    if (!titleError_.isEmpty()) {
        return;
    }
    if (platforms_.isEmpty()) {
        emit noticeRequested(platformMissingMessage);
        return;
    }
    emit accepted(draft());
}

ContentEditorDraft ContentEditorModel::draft() const
{
    const QList<ContentPlatform> platforms = inCanonicalOrder(platforms_);
    ContentCreateInput input;
    input.title = title_.trimmed();
    input.contentType = contentType_;
    input.stage = stage_;
    input.platform = platforms.constFirst();
    input.platforms = platforms;
    input.projectId = textOrNone(projectId_);
    input.description = textOrNone(description_);
    input.notes = textOrNone(notes_);
    input.plannedPublishAt = plannedDate_;
    if (publishedDate_) {
        input.publishedAt = instant::atUtcMidnight(*publishedDate_);
    }
    return {input};
}
