/*
 * Awaits a save of the teleprompter defaults, then reports the outcome on the page. Both pointers
 * are tested right where they are used, because either object may be gone by then.
 */
#include "features/content/recording/presentation/default_preferences_saving.h"

#include "core/feedback/ostrel_notice.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"

namespace default_preferences_saving {

QCoro::Task<> saveWithNotice(QPointer<RecordingPreferencesViewModel> viewModel, TeleprompterPreferences preferences,
                             QPointer<QObject> page)
{
    bool saved = false;
    if (viewModel) {
        saved = co_await viewModel->save(std::move(preferences));
    }
    if (page) {
        showOstrelNotice(page, saved ? savedMessage : failedMessage, !saved);
    }
}

} // namespace default_preferences_saving
