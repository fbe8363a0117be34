/*
 * Holds one opening's form state, and turns it into a trimmed draft. Setters and pickers write a
 * field and emit the one shared `changed` signal, from which the bound properties are read again.
 * Stage and actual publish day are coupled in `setStage`; the other fields are independent.
 * `submit` checks the form and must have returned true before `draft` is called, because `draft`
 * takes the first platform without checking that there is one.
 */
#include "features/content/presentation/content_editor_model.h"

#include "core/utils/instant.h"
#include "core/utils/ostrel_local_date.h"
#include "core/view_model/choice.h"
#include "core/widgets/picker_date.h"
#include "features/content/presentation/content_date_text.h"
#include "features/content/presentation/platform_toggles.h"


namespace {

// Blank text counts as absent: "  " gives none, " a " gives "a".
std::optional<QString> textOrNone(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

} // namespace

// An empty platform list in the defaults is replaced by douyin, so a new form starts with at least
// one platform selected. The user can still toggle the last one off, which is why `submit` checks
// again.
ContentEditorModel::ContentEditorModel(QList<Project> projects, const Defaults& defaults, std::shared_ptr<Clock> clock,
                                       ReportProblem reportProblem, QObject* parent)
    : QObject(parent)
    , projects_(std::move(projects))
    , clock_(std::move(clock))
    , reportProblem_(std::move(reportProblem))
    , contentType_(defaults.contentType)
    , stage_(defaults.stage)
    , platforms_(defaults.platforms.isEmpty() ? QList{ContentPlatform::douyin} : defaults.platforms)
{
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
    // The first choice carries an empty id, which `draft` turns into no project through
    // `textOrNone`.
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
    // Choosing the current stage again changes nothing, so a publish day the user cleared in the
    // published stage isn't preset again.
    if (stage == stage_) {
        return;
    }
    stage_ = stage;
    // Leaving the published stage drops the day, so a hidden day can't end up in the draft. Going
    // published, idea, published therefore ends with today, not with the day picked earlier.
    if (stage_ != ContentStage::published) {
        publishedDate_.reset();
    } else if (!publishedDate_) {
        publishedDate_ = OstrelLocalDate::today(*clock_);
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
    // `removeOne` returns false when the platform wasn't selected, and only then is it added. The
    // list is thus kept in click order without duplicates from toggling; `draft` sorts its own
    // copy.
    if (!platforms_.removeOne(chosen)) {
        platforms_ << chosen;
    }
    emit changed();
}

QString ContentEditorModel::plannedDateText() const { return contentDateText(plannedDate_); }

QString ContentEditorModel::plannedPickerDate() const { return picker_date::openingDay(*clock_, plannedDate_); }

void ContentEditorModel::pickPlannedDate(const QString& isoDate)
{
    // Text that yields no day leaves the current day as it was; only `clearPlannedDate` removes
    // it.
    if (const std::optional<QDate> day = picker_date::picked(isoDate)) {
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

QString ContentEditorModel::publishedPickerDate() const { return picker_date::openingDay(*clock_, publishedDate_); }

void ContentEditorModel::pickPublishedDate(const QString& isoDate)
{
    if (const std::optional<QDate> day = picker_date::picked(isoDate)) {
        publishedDate_ = day;
        emit changed();
    }
}

void ContentEditorModel::clearPublishedDate()
{
    publishedDate_.reset();
    emit changed();
}

bool ContentEditorModel::submit()
{
    // The error is recomputed on every submit and announced before the early returns, so a message
    // from an earlier attempt disappears once the title is filled in, even if the platform check
    // then fails.
    titleError_ = title_.trimmed().isEmpty() ? titleMissingMessage : QString();
    emit changed();
    if (!titleError_.isEmpty()) {
        return false;
    }
    // Reached only with a valid title, so a form lacking both shows the title error first and
    // reports the platform on the next attempt.
    if (platforms_.isEmpty()) {
        reportProblem_(platformMissingMessage);
        return false;
    }
    return true;
}

ContentEditorDraft ContentEditorModel::draft() const
{
    // The primary platform comes from the sorted list, so it doesn't depend on the order of
    // clicks. `constFirst` needs a non-empty list, which an accepted `submit` ensures.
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
    // With no day chosen the field stays unset, even in the published stage.
    if (publishedDate_) {
        input.publishedAt = instant::atUtcMidnight(*publishedDate_);
    }
    return {input};
}
