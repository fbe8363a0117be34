#pragma once

#include "core/platform/method_channel.h"
#include "core/view_model/data_changes.h"
#include "features/content/recording/presentation/recording_mode_page_controller.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/provider/recording_view_model.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/planning/fake_planning_repositories.h"
#include "recording_fakes.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"

#include <QQmlApplicationEngine>

// The recording pages with fixture data, for the UI tests and the screenshots: the panel's
// application on an engine of its own against a stand-in host, and the recording page and the
// settings section on the main window's engine with scripted repositories.
namespace recording_pages {

inline const QString script = QStringLiteral(
    "大家好，今天聊聊怎么在十分钟里做完一条口播。\n\n第一步，先写下你最想让观众记住的一句话。"
    "第二步，把它拆成三个小点，每点一个例子。第三步，开头三秒先给结论。\n\n"
    "<b>标记不会被当成格式</b>，最后别忘了提醒关注。");

// A session map as the main window sends it.
QVariantMap sessionMap(const QString& title = QStringLiteral("十分钟口播 <i>第 3 期</i>"));

// The panel's application, started by its entry point on `engine`, with a host that answers
// "getSession" with `session` and logs every other call it receives.
class PanelHost {
public:
    PanelHost(QQmlApplicationEngine& engine, QVariant session);

    QStringList calls;

private:
    MethodChannel channel_;
    QVariant session_;
};

// The recording page's controller with its view model, and the preferences view model of the
// settings section, signed in as "u1".
struct RecordingObjects {
    explicit RecordingObjects(std::unique_ptr<RecordingService> backend);

    FakeClock clock;
    DataChanges changes;
    FakeContentRepository contents{changes};
    FakeTeleprompterPreferencesRepository preferences;
    FakeRecordingPermissionService permissions;
    MemoryUserRepository users;
    UserSession session{users};
    std::unique_ptr<RecordingPreferencesViewModel> preferencesViewModel;
    std::unique_ptr<RecordingModePageController> controller;
    // The controller's.
    RecordingViewModel* viewModel = nullptr;
};

// A window holding the recording page, or the settings section on a page background.
QByteArray recordingPageDocument();
QByteArray settingsSectionDocument();

// Loads `document` into the harness with the controller and the preferences view model as its
// properties.
bool load(QmlHarness& harness, const QByteArray& document, RecordingObjects& objects);

} // namespace recording_pages
