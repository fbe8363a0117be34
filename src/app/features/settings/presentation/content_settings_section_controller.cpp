/*
 * Keeps an editable copy of the user's content defaults and writing instructions, apart from the
 * stored settings. The copy is filled once per user when settings become available, and edits stay
 * in it until one of the two save actions sends them to the settings view model. Later change
 * signals for the same user refresh the page but leave the edits alone.
 */
#include "features/settings/presentation/content_settings_section_controller.h"

#include "core/view_model/action_failure.h"
#include "core/view_model/choice.h"
#include "features/settings/model/content_defaults.h"
#include "features/settings/provider/settings_view_model.h"

#include <QVariantMap>

#include <cmath>

ContentSettingsSectionController::ContentSettingsSectionController(SettingsViewModel& settings, QObject* parent)
    : PageController(parent), settings_(settings)
{
    connect(&settings_, &SettingsViewModel::changed, this, [this] {
        // Seeding comes before the signal, so a page that rereads on it already sees the new
        // user's values.
        seedForNewUser();
        emit changed();
    });
    // Settings loaded before this controller existed may send no further signal, so they are
    // picked up here.
    seedForNewUser();
}

bool ContentSettingsSectionController::hasSettings() const
{
    return settings_.settings().has_value();
}

bool ContentSettingsSectionController::isSaving() const
{
    return settings_.isSaving();
}

void ContentSettingsSectionController::seed()
{
    // Forgetting the user forces a fresh copy, which discards unsaved edits. Without loaded
    // settings the form keeps its values.
    seededUserId_.reset();
    seedForNewUser();
    emit changed();
}

void ContentSettingsSectionController::seedForNewUser()
{
    const std::optional<UserSettings>& stored = settings_.settings();
    // A save also makes the view model signal a change; matching the user id keeps that from
    // overwriting edits not yet saved.
    if (!stored || stored->userId == seededUserId_) {
        return;
    }
    contentType_ = stored->defaultContentType;
    platforms_ = stored->defaultTargetPlatforms;
    duration_ = stored->defaultDurationSeconds;
    initialStatus_ = stored->defaultInitialStatus;
    language_ = stored->defaultLanguage;
    instructions_ = stored->contentWritingInstructions;
    // Set last, once every field is copied, to mark the form as belonging to this user.
    seededUserId_ = stored->userId;
}

void ContentSettingsSectionController::setContentType(int type)
{
    contentType_ = ContentType(type);
    emit changed();
}

void ContentSettingsSectionController::setInitialStatus(int stage)
{
    initialStatus_ = ContentStage(stage);
    emit changed();
}

void ContentSettingsSectionController::setLanguage(const QString& language)
{
    // No signal is sent, unlike for the type and status, so typing does not make the page reread
    // everything.
    language_ = language;
}

void ContentSettingsSectionController::setInstructions(const QString& instructions)
{
    instructions_ = instructions;
}

QString ContentSettingsSectionController::durationText() const
{
    return QStringLiteral("默认时长：") + QString::number(duration_) + QStringLiteral(" 秒");
}

QVariantList ContentSettingsSectionController::platformChips() const
{
    QVariantList chips;
    // Chips follow the fixed platform list, so toggling one never moves it.
    for (const ContentPlatform platform : allContentPlatforms) {
        chips.append(QVariantMap{{QStringLiteral("value"), int(platform)},
                                 {QStringLiteral("label"), labelOf(platform)},
                                 {QStringLiteral("selected"), platforms_.contains(platform)}});
    }
    return chips;
}

QVariantList ContentSettingsSectionController::typeChoices()
{
    QList<Choice> choices;
    for (const ContentType type : {ContentType::shortVideo, ContentType::longVideo, ContentType::imageText}) {
        choices.append(Choice(int(type), labelOf(type)));
    }
    return choiceList(choices);
}

QVariantList ContentSettingsSectionController::stageChoices()
{
    QList<Choice> choices;
    for (const ContentStage stage : allContentStages) {
        choices.append(Choice(int(stage), labelOf(stage)));
    }
    return choiceList(choices);
}

void ContentSettingsSectionController::togglePlatform(int platform)
{
    const auto chosen = ContentPlatform(platform);
    // `removeOne` returns false when the platform was not selected, and then it is added. The last
    // one can be removed too; only saving refuses an empty selection.
    if (!platforms_.removeOne(chosen)) {
        platforms_.append(chosen);
    }
    emit changed();
}

void ContentSettingsSectionController::setDuration(double seconds)
{
    // Rounds to the nearest second: 44.6 becomes 45, where a plain cast would give 44.
    duration_ = int(std::lround(seconds));
    emit changed();
}

void ContentSettingsSectionController::saveDefaults()
{
    runAction<void>(QStringLiteral("saveDefaults"), [this] { return storeDefaults(); }, QString());
}

QCoro::Task<> ContentSettingsSectionController::storeDefaults()
{
    if (platforms_.isEmpty()) {
        // Thrown before anything is stored, and carries its own text because the action is started
        // with an empty failure text.
        throw ActionFailure(noPlatformNotice);
    }
    const std::optional<UserSettings>& stored = settings_.settings();
    co_await settings_.updateContentDefaults(ContentDefaults{
        contentType_, duration_, initialStatus_, language_,
        stored ? stored->defaultStartPage : DefaultStartPage::today, inCanonicalOrder(platforms_)});
}

void ContentSettingsSectionController::saveInstructions()
{
    // Saves the instructions alone; unsaved changes to the defaults stay in the form.
    runAction<void>(QStringLiteral("saveInstructions"),
                    [this] { return settings_.updateContentWritingInstructions(instructions_); }, QString());
}
