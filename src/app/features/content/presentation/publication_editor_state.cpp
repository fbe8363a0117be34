/*
 * Holds the editable publication of one platform between `fill`, which loads the stored record,
 * and `toInput`, which returns the values to save. The enabled flag stands apart from those
 * values: switching off clears none of them, and `toInput` does not carry the flag, so a caller
 * has to read `isEnabled` as well. Switching off may first wait for the user's answer to a
 * question. The two time fields are objects of their own, while the remaining state shares the
 * `changed` signal.
 */
#include "features/content/presentation/publication_editor_state.h"

#include "core/platform/clock.h"
#include "core/utils/detached_task.h"
#include "core/utils/life_guard.h"
#include "core/view_model/choice.h"
#include "core/view_model/confirmation_host.h"
#include "features/content/presentation/original_link.h"

namespace {

// `statusChoices` gives out the enum numbers and `chooseStatus` uses them as indexes into this
// array, so each status must stand at the position of its value.
constexpr std::array allPublicationStatuses{PublicationStatus::planned, PublicationStatus::published,
                                            PublicationStatus::cancelled};

bool isBlank(const std::optional<QString>& text)
{
    return !text || text->trimmed().isEmpty();
}

} // namespace

// `clock` is copied into `clock_`, not moved, because the two time fields initialised after it
// still need it.
PublicationEditorState::PublicationEditorState(ContentPlatform platform, ConfirmationHost& confirmation,
                                               std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , platform_(platform)
    , confirmation_(confirmation)
    , clock_(clock)
    , plannedTime_(QStringLiteral("计划时间"), clock)
    , actualTime_(QStringLiteral("实际时间"), clock)
{
}

QString PublicationEditorState::platformLabel() const
{
    return labelOf(platform_);
}

QVariantList PublicationEditorState::statusChoices()
{
    QList<Choice> choices;
    for (const PublicationStatus status : allPublicationStatuses) {
        choices.append({int(status), labelOf(status)});
    }
    return choiceList(choices);
}

Confirmation PublicationEditorState::deleteQuestion() const
{
    return {QStringLiteral("删除") + platformLabel() + QStringLiteral("发布记录？"),
            QStringLiteral("这条发布记录包含实际发布时间、原始链接或平台贴文 ID。删除后无法恢复。"),
            QStringLiteral("确认删除"), true};
}

// Overwrites each editable value, so neither an earlier publication nor an unsaved edit shows
// through. The old link error goes too, as it belonged to the replaced text.
void PublicationEditorState::fill(const std::optional<PlatformPublication>& publication)
{
    enabled_ = publication.has_value();
    status_ = publication ? publication->publicationStatus : PublicationStatus::planned;
    plannedTime_.setValue(publication ? publication->plannedPublishTime : std::nullopt);
    actualTime_.setValue(publication ? publication->actualPublishTime : std::nullopt);
    platformPostId_ = publication ? publication->platformPostId : std::nullopt;
    link_ = publication ? publication->originalUrl.value_or(QString()) : QString();
    linkError_.clear();
    emit changed();
}

PlatformPublicationInput PublicationEditorState::toInput() const
{
    return {platform_, status_, plannedTime_.value(), actualTime_.value(), link_, platformPostId_};
}

bool PublicationEditorState::hasProtectedPublicationData() const
{
    // Status and planned time do not count: a publication with just a planned time switches off
    // without a question.
    return actualTime_.hasValue() || !link_.trimmed().isEmpty() || !isBlank(platformPostId_);
}

bool PublicationEditorState::validateLink()
{
    linkError_ = original_link::validationError(link_);
    emit changed();
    return linkError_.isEmpty();
}

void PublicationEditorState::clearLinkError()
{
    if (!linkError_.isEmpty()) {
        linkError_.clear();
        emit changed();
    }
}

void PublicationEditorState::setEnabled(bool enabled)
{
    if (enabled != enabled_) {
        enabled_ = enabled;
        emit changed();
    }
}

void PublicationEditorState::switchOn()
{
    setEnabled(true);
}

void PublicationEditorState::switchOff()
{
    if (hasProtectedPublicationData()) {
        // Nothing awaits the question, so this method can return with the publication still on; it
        // goes off only after a confirming answer.
        startDetached(askThenSwitchOff());
    } else {
        setEnabled(false);
    }
}

QCoro::Task<> PublicationEditorState::askThenSwitchOff()
{
    const LifeGuard alive(this);
    const bool confirmed = co_await confirmation_.ask(deleteQuestion());
    // The confirmation host is not owned here and may answer after this editor is gone, so `alive`
    // comes before the member access.
    if (alive && confirmed) {
        setEnabled(false);
    }
}

void PublicationEditorState::chooseStatus(int status)
{
    // Checked beforehand, because `at` on a std::array throws for an index out of range.
    if (status < 0 || status >= int(allPublicationStatuses.size())) {
        return;
    }
    status_ = allPublicationStatuses.at(status);
    // Only an empty time is filled, so choosing "已发布" again keeps a time already entered. Going
    // back to "计划中" does not remove the time, which then still counts as protected data in
    // `switchOff`.
    if (status_ == PublicationStatus::published && !actualTime_.hasValue()) {
        actualTime_.setValue(clock_->now());
    }
    emit changed();
}

void PublicationEditorState::setLink(const QString& link)
{
    // A shown link error stays while the user types; it goes with the next `validateLink` that
    // accepts the text, with `clearLinkError` or with `fill`.
    if (link != link_) {
        link_ = link;
        emit changed();
    }
}
