/*
 * Keeps an editable copy of the stored teleprompter defaults for a settings section and formats
 * its values. The copy is filled when a view model is set or reports a change, edits then alter it
 * locally, and saving hands it back through the shared helper that also shows the notice. Without
 * a copy the texts show the built-in defaults, and edits and saves do nothing.
 */
#include "features/content/recording/presentation/recording_settings_section_controller.h"

#include "core/utils/detached_task.h"
#include "features/content/recording/presentation/default_preferences_saving.h"
#include "features/content/recording/presentation/preference_texts.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"

RecordingSettingsSectionController::RecordingSettingsSectionController(QObject* parent) : QObject(parent) {}

void RecordingSettingsSectionController::setViewModel(RecordingPreferencesViewModel* viewModel)
{
    if (viewModel_ == viewModel) {
        return;
    }
    // Without this the previous view model would go on triggering adoption here after being
    // replaced.
    disconnect(viewModelConnection_);
    viewModel_ = viewModel;
    if (viewModel_) {
        viewModelConnection_ = connect(viewModel_, &RecordingPreferencesViewModel::changed, this,
                                       &RecordingSettingsSectionController::adoptFromViewModel);
    }
    // Run at once, since the new view model may have finished loading before the connection was
    // made. With a null one it still emits `changed`.
    adoptFromViewModel();
}

void RecordingSettingsSectionController::adoptFromViewModel()
{
    // Mixing the optional with `nullopt` yields a temporary copy, which the const reference keeps
    // alive to the end of the function.
    const auto& stored = viewModel_ ? viewModel_->preferences() : std::nullopt;
    // The same user's stored values never replace the copy, so a refresh or a finished save keeps
    // unsaved edits; another user's id does replace it.
    if (stored && (!workingCopy_ || workingCopy_->userId != stored->userId)) {
        workingCopy_ = stored;
    }
    emit changed();
}

bool RecordingSettingsSectionController::showsSpinner() const
{
    // A reload with a copy at hand keeps the controls on view instead of the spinner.
    return !workingCopy_ && viewModel_ && viewModel_->isLoading();
}

bool RecordingSettingsSectionController::isSaving() const
{
    return viewModel_ && viewModel_->isSaving();
}

QString RecordingSettingsSectionController::fontSizeText() const
{
    return preference_texts::whole(workingCopyOrDefaults().fontSize);
}

QString RecordingSettingsSectionController::scrollSpeedText() const
{
    return preference_texts::speed(workingCopyOrDefaults().scrollSpeed);
}

QString RecordingSettingsSectionController::lineHeightText() const
{
    // Two decimals, because whole numbers would hide the steps between 1.2 and 2.2: 1.2 reads
    // "1.20".
    return QString::number(workingCopyOrDefaults().lineHeight, 'f', 2);
}

QString RecordingSettingsSectionController::textWidthText() const
{
    return preference_texts::percent(workingCopyOrDefaults().textWidth);
}

QString RecordingSettingsSectionController::verticalPositionText() const
{
    return preference_texts::percent(workingCopyOrDefaults().verticalPosition);
}

QString RecordingSettingsSectionController::overlayOpacityText() const
{
    return preference_texts::percent(workingCopyOrDefaults().overlayOpacity);
}

void RecordingSettingsSectionController::edit(const TeleprompterPreferences::Changes& changes)
{
    if (!workingCopy_) {
        return;
    }
    workingCopy_ = workingCopy_->copyWith(changes);
    emit changed();
}

void RecordingSettingsSectionController::retry()
{
    if (viewModel_) {
        viewModel_->startRefresh();
    }
}

void RecordingSettingsSectionController::save()
{
    if (workingCopy_) {
        // The copy is passed by value, so editing can go on during the save, and `this` serves as
        // the page whose notice is shown.
        startDetached(default_preferences_saving::saveWithNotice(viewModel_, *workingCopy_, this));
    }
}
