/*
 * Loads a draft into ten text editors and a handful of choice values, collects the user's
 * corrections there, and reads them back as a draft for confirming or regenerating. Editor signals
 * update the selection, and showChoices pushes the resulting keep-or-import state back to the
 * editors. Creating and regenerating are coroutines that share one gate, actionsEnabled: each sets
 * its flag before it suspends, which blocks the other. After the wait each checks that the model
 * still exists and is open before it touches any member.
 */
#include "features/content/ingestion/presentation/content_import_preview_model.h"

#include "core/utils/detached_task.h"
#include "core/utils/ostrel_local_date.h"
#include "core/view_model/choice.h"
#include "core/view_model/failure_text.h"
#include "features/content/ingestion/service/content_draft_normalization.h"
#include "features/content/ingestion/service/content_import_merger.h"
#include "features/content/presentation/platform_toggles.h"

#include <QPointer>

#include <exception>

namespace {

// The integer put into each entry is what the page hands back on a choice, where enumOf turns it
// into the enumerator again.
template <typename Enum, std::size_t count>
QVariantList enumChoices(const std::array<Enum, count>& values)
{
    QList<Choice> entries;
    for (const Enum value : values) {
        entries.append({int(value), labelOf(value)});
    }
    return choiceList(entries);
}

constexpr std::array allContentTypes{ContentType::shortVideo, ContentType::longVideo, ContentType::imageText};

// Searches the list instead of casting, so an integer that matches no listed value gives none and
// the callers leave their state alone.
template <typename Enum, std::size_t count>
std::optional<Enum> enumOf(const std::array<Enum, count>& values, int value)
{
    for (const Enum candidate : values) {
        if (int(candidate) == value) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

ContentImportPreviewModel::ContentImportPreviewModel(Options options, CreateContent createContent,
                                                     std::shared_ptr<Clock> clock, ReportProblem reportProblem,
                                                     QObject* parent)
    : QObject(parent)
    , options_(std::move(options))
    , createContent_(std::move(createContent))
    , clock_(std::move(clock))
    , reportProblem_(std::move(reportProblem))
{
    // All editors must exist before applyDraft runs at the end, since it writes to every one of
    // them.
    for (const ContentImportField name : allContentImportFields) {
        auto* editor = new ContentImportFieldEditor(name, this);
        connect(editor, &ContentImportFieldEditor::edited, this, [this](ContentImportField edited) {
            // Only a merge has an existing value to weigh an edit against. When creating,
            // currentDraft simply reads the edited text.
            if (merging()) {
                selection_.markEdited(edited);
                showChoices();
            }
        });
        connect(editor, &ContentImportFieldEditor::chosen, this, [this](ContentImportField chosen, bool useImported) {
            selection_.choose(chosen, useImported);
            showChoices();
        });
        // The slot is the enum's integer value, which is how field() finds the editor again.
        fields_[std::size_t(name)] = editor;
    }
    applyDraft(options_.parseResult.draft);
}

QString ContentImportPreviewModel::pageTitle() const
{
    return merging() ? QStringLiteral("导入稿件 Preview") : QStringLiteral("从稿件创建 · Preview");
}

QString ContentImportPreviewModel::heading() const
{
    return merging() ? QStringLiteral("确认如何合并稿件") : QStringLiteral("确认解析结果");
}

QString ContentImportPreviewModel::explanation() const
{
    return merging() ? QStringLiteral("已有字段默认保留。只有你明确选择“使用导入值”的字段才会被替换。")
                     : QStringLiteral("创建前可以修正所有字段；当前尚未写入任何 Content 数据。");
}

QString ContentImportPreviewModel::confirmText() const
{
    if (saving_) {
        return QStringLiteral("处理中");
    }
    return merging() ? QStringLiteral("应用导入") : QStringLiteral("创建 Content");
}

QString ContentImportPreviewModel::regenerateText() const
{
    return regenerating_ ? QStringLiteral("重新生成中") : QStringLiteral("重新生成");
}

QVariantList ContentImportPreviewModel::contentTypeChoices() const
{
    return enumChoices(allContentTypes);
}

QVariantList ContentImportPreviewModel::stageChoices() const
{
    return enumChoices(allContentStages);
}

QVariantList ContentImportPreviewModel::projectChoices() const
{
    // The empty id stands for "no project": selectProject turns it back into none, and
    // projectSelection returns it when no project is set.
    QList<Choice> entries{{QString(), QStringLiteral("不关联项目")}};
    for (const Project& project : options_.projects) {
        entries.append({project.id, project.name});
    }
    return choiceList(entries);
}

QVariantList ContentImportPreviewModel::platformChoices() const
{
    return platformToggles(platforms_);
}

QString ContentImportPreviewModel::recordDateText() const
{
    return plannedRecordDate_ ? QStringLiteral("计划录制：") + plannedRecordDate_->toString(Qt::ISODate)
                              : QStringLiteral("选择计划录制日期");
}

QString ContentImportPreviewModel::recordDatePickerStart() const
{
    return plannedRecordDate_.value_or(OstrelLocalDate::today(*clock_)).toString(Qt::ISODate);
}

void ContentImportPreviewModel::chooseContentType(int type)
{
    if (const auto chosen = enumOf(allContentTypes, type)) {
        contentType_ = *chosen;
        emit changed();
    }
}

void ContentImportPreviewModel::chooseStage(int stage)
{
    if (const auto chosen = enumOf(allContentStages, stage)) {
        stage_ = *chosen;
        emit changed();
    }
}

void ContentImportPreviewModel::selectProject(const QString& id)
{
    projectId_ = id.isEmpty() ? std::nullopt : std::optional(id);
    emit changed();
}

void ContentImportPreviewModel::togglePlatform(int platform)
{
    const auto chosen = enumOf(allContentPlatforms, platform);
    if (!chosen) {
        return;
    }
    // removeOne returns false when the platform was not in the list, so one call both switches it
    // off and detects that it must be switched on. A platform therefore appears once, in the order
    // of adding: with [A, B], toggling A gives [B], and toggling it again gives [B, A].
    if (!platforms_.removeOne(*chosen)) {
        platforms_.append(*chosen);
    }
    emit changed();
}

void ContentImportPreviewModel::pickRecordDate(const QString& isoDate)
{
    // A text that is no real day, such as 30 February, parses to an invalid QDate and leaves the
    // earlier choice in place.
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (day.isValid()) {
        plannedRecordDate_ = day;
        emit changed();
    }
}

void ContentImportPreviewModel::confirm()
{
    startDetached(confirmation());
}

bool ContentImportPreviewModel::regenerate(const QString& feedback)
{
    const QString trimmed = feedback.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    // True tells the page only that the feedback was not blank. The coroutine checks for itself
    // whether regeneration is offered and the actions are enabled, and may end at once.
    startDetached(regeneration(trimmed));
    return true;
}

ContentDraft ContentImportPreviewModel::currentDraft() const
{
    const auto text = [this](ContentImportField name) { return field(name)->text(); };
    ContentDraft draft;
    draft.title = text(ContentImportField::title);
    // An empty field gives a present but empty string here, not none, and the same goes for the
    // other optional texts below.
    draft.subtitle = text(ContentImportField::subtitle);
    draft.summary = text(ContentImportField::summary);
    draft.contentType = contentType_;
    draft.initialStage = stage_;
    draft.hook = text(ContentImportField::hook);
    draft.script = text(ContentImportField::script);
    draft.visualPlan = text(ContentImportField::visualPlan);
    draft.coverTitle = text(ContentImportField::coverTitle);
    draft.coverSubtitle = text(ContentImportField::coverSubtitle);
    // The topics are edited as one text, which applyDraft joins with ", " and this splits again.
    draft.topics = content_draft_normalization::topicsFromText(text(ContentImportField::topics));
    draft.targetPlatforms = platforms_;
    draft.projectId = projectId_;
    draft.plannedRecordDate = plannedRecordDate_;
    draft.notes = text(ContentImportField::notes);
    // The origin has no editor, so it is carried over from the draft last applied.
    draft.origin = sourceDraft_.origin;
    return draft;
}

QCoro::Task<> ContentImportPreviewModel::confirmation()
{
    // The busy check comes first, so confirming during a running action leaves the title's message
    // unchanged.
    if (!actionsEnabled() || !titleIsValid()) {
        co_return;
    }
    if (merging()) {
        // A merge finishes without suspending, so it needs no saving flag; merging() guarantees
        // that the existing item is there.
        emit confirmed({std::nullopt, content_import_merger::merge(*options_.existing, currentDraft(), useImported())});
        co_return;
    }
    // Platforms are required only for creating, so this check comes after the merge branch.
    if (platforms_.isEmpty()) {
        reportProblem_(platformRequiredText);
        co_return;
    }
    auto creating = create(currentDraft());
    co_await std::move(creating);
}

QCoro::Task<> ContentImportPreviewModel::create(ContentDraft draft)
{
    // The model may be destroyed while the creation is pending, and this pointer then becomes
    // null.
    QPointer<ContentImportPreviewModel> self(this);
    // Set before the first suspension, so a second confirm stops at actionsEnabled.
    saving_ = true;
    emit changed();
    std::optional<ContentIngestionResult> result;
    try {
        auto creating = createContent_(std::move(draft));
        result = co_await std::move(creating);
    } catch (...) {
        // Every cause ends in the one problem below.
    }
    // The pointer must be tested before closed_, because reading a member of a destroyed model is
    // undefined behaviour.
    if (!self || closed_) {
        co_return;
    }
    // The result is missing exactly when the callback or its task threw. Clearing the flag enables
    // both actions again, with the user's edits still in the editors.
    if (!result) {
        saving_ = false;
        emit changed();
        reportProblem_(createFailedText);
        co_return;
    }
    // Saving stays set: the page closes, and nothing may start a second creation meanwhile.
    emit confirmed({std::move(result), std::nullopt});
}

QCoro::Task<> ContentImportPreviewModel::regeneration(QString feedback)
{
    if (!options_.regenerate || !actionsEnabled() || closed_) {
        co_return;
    }
    QPointer<ContentImportPreviewModel> self(this);
    regenerating_ = true;
    emit changed();
    std::optional<ContentDraft> regenerated;
    QString failure;
    try {
        // The callback receives the draft with the edits made so far, not the one the page was
        // first filled from.
        auto generating = options_.regenerate(currentDraft(), std::move(feedback));
        regenerated = co_await std::move(generating);
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self || closed_) {
        co_return;
    }
    // Cleared before applyDraft, whose changed signal then also announces that the actions are
    // enabled again. The failure branch has to emit changed itself.
    regenerating_ = false;
    if (regenerated) {
        applyDraft(*regenerated);
    } else {
        emit changed();
        // A failure whose text is empty is not reported; the page just becomes usable again.
        if (!failure.isEmpty()) {
            reportProblem_(failure);
        }
    }
}

// Replaces everything the page shows with the given draft, for the first filling and after each
// regeneration. The editors' replace emits replaced rather than edited, so filling them never
// counts as an edit by the user.
void ContentImportPreviewModel::applyDraft(const ContentDraft& draft)
{
    sourceDraft_ = draft;
    const auto replace = [this](ContentImportField name, const std::optional<QString>& text) {
        field(name)->replace(text.value_or(QString()));
    };
    replace(ContentImportField::title, draft.title);
    replace(ContentImportField::subtitle, draft.subtitle);
    replace(ContentImportField::summary, draft.summary);
    replace(ContentImportField::hook, draft.hook);
    replace(ContentImportField::script, draft.script);
    replace(ContentImportField::visualPlan, draft.visualPlan);
    replace(ContentImportField::coverTitle, draft.coverTitle);
    replace(ContentImportField::coverSubtitle, draft.coverSubtitle);
    replace(ContentImportField::topics, draft.topics.join(QStringLiteral(", ")));
    replace(ContentImportField::notes, draft.notes);
    contentType_ = draft.contentType;
    stage_ = draft.initialStage;
    platforms_ = draft.targetPlatforms;
    projectId_ = draft.projectId;
    plannedRecordDate_ = draft.plannedRecordDate;
    // The selection is built anew from this draft, so choices and edit marks made against the
    // former draft are gone. It must be in place before showChoices reads it.
    selection_ = merging() ? ContentImportSelection::forMerge(*options_.existing, draft)
                           : ContentImportSelection::forCreate();
    showChoices();
    emit changed();
}

void ContentImportPreviewModel::showChoices()
{
    // Every editor is refreshed after any change of the selection; showChoice emits only where the
    // state differs, so the others stay quiet.
    for (ContentImportFieldEditor* editor : fields_) {
        editor->showChoice(merging() && selection_.conflicts().contains(editor->field()),
                           selection_.usesImported(editor->field()));
    }
}

// Besides testing the title this updates the message shown with it, and it runs only on
// confirming. A title of three spaces counts as blank, but trimming serves the test alone:
// currentDraft still returns the text as typed.
bool ContentImportPreviewModel::titleIsValid()
{
    const bool valid = !field(ContentImportField::title)->text().trimmed().isEmpty();
    const QString error = valid ? QString() : titleRequiredText;
    // Confirming twice with a blank title emits changed only the first time.
    if (error != titleError_) {
        titleError_ = error;
        emit changed();
    }
    return valid;
}
