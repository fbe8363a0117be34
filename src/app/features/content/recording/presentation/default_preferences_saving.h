#pragma once

#include "features/content/recording/model/teleprompter_preferences.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class RecordingPreferencesViewModel;

// Stores `preferences` as the user's teleprompter defaults through the view model and tells the
// user how that went with a notice of `page`'s engine, when `page` is still shown by then. Without
// a view model it is a failed save.
namespace default_preferences_saving {

inline const QString savedMessage = QStringLiteral("提词器默认设置已保存。");
inline const QString failedMessage = QStringLiteral("保存失败，请重试。");

[[nodiscard]] QCoro::Task<> saveWithNotice(QPointer<RecordingPreferencesViewModel> viewModel,
                                           TeleprompterPreferences preferences, QPointer<QObject> page);

} // namespace default_preferences_saving
