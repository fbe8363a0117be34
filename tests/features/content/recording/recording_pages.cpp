#include "recording_pages.h"

#include "main.h"
#include "support/coroutine_runner.h"
#include "support/test_environment.h"

namespace recording_pages {

QVariantMap sessionMap(const QString& title)
{
    // The panel test counts on these numbers: two speed steps take 36 to 44, and one size step
    // takes 40 to 42.
    return {{"contentId", "c1"},     {"contentTitle", title},   {"scriptSnapshot", script},
            {"fontSize", 40.0},      {"scrollSpeed", 36.0},     {"lineHeight", 1.55},
            {"textWidth", 0.82},     {"verticalPosition", 0.42}, {"overlayOpacity", 0.46}};
}

PanelHost::PanelHost(QQmlApplicationEngine& engine, QVariant session)
    : channel_(QStringLiteral("ostrel/teleprompter_window"), ChannelMessenger::of(engine), ChannelSide::host)
    , session_(std::move(session))
{
    // Installed before the entry point below runs, so that the panel's request for its session
    // finds a handler.
    channel_.setMethodCallHandler([this](const MethodCall& call) -> QCoro::Task<QVariant> {
        if (call.method == QLatin1String("getSession")) {
            co_return session_;
        }
        calls << call.method;
        co_return QVariant();
    });
    corvadi::teleprompterWindowMain(engine);
}

RecordingObjects::RecordingObjects(std::unique_ptr<RecordingService> backend) : clock(TestProfile::defaultStart())
{
    ContentItem item;
    item.id = QStringLiteral("c1");
    item.title = QStringLiteral("十分钟口播");
    item.script = script;
    contents.byId.value = item;
    preferences.current.value = TeleprompterPreferences{.userId = QStringLiteral("u1")};
    preferences.stored.value = TeleprompterPreferences{.userId = QStringLiteral("u1")};
    // Signed in before the view models are made, with the same id as the scripted preferences.
    await(session.adoptCloudUser(LocalUser{QStringLiteral("u1"), QStringLiteral("Ada"), {}}));
    preferencesViewModel = std::make_unique<RecordingPreferencesViewModel>(session, preferences);
    // The controller takes over the recording view model, which in turn takes the backend; the
    // other services are passed as members of this struct.
    controller = std::make_unique<RecordingModePageController>(
        std::make_unique<RecordingViewModel>(QStringLiteral("c1"), contents, preferences, std::move(backend),
                                             permissions, clock),
        *preferencesViewModel);
    viewModel = controller->viewModel();
}

QByteArray recordingPageDocument()
{
    // Both properties are declared, though only the controller is used, because load() sets both
    // for either document. `closed` keeps the close request where a test can read it.
    return "import QtQuick\nimport Corvadi\n"
           "Window {\n"
           "    id: window\n"
           "    required property RecordingModePageController controller\n"
           "    required property RecordingPreferencesViewModel preferencesViewModel\n"
           "    property bool closed: false\n"
           "    width: 900; height: 760\n"
           "    RecordingModePage {\n"
           "        anchors.fill: parent\n"
           "        controller: window.controller\n"
           "        onCloseRequested: window.closed = true\n"
           "    }\n"
           "}\n";
}

QByteArray settingsSectionDocument()
{
    // The width leaves the same 24 on both sides: 720 - 48 = 672.
    return "import QtQuick\nimport Corvadi\n"
           "Window {\n"
           "    id: window\n"
           "    required property RecordingModePageController controller\n"
           "    required property RecordingPreferencesViewModel preferencesViewModel\n"
           "    width: 720; height: 900\n"
           "    color: Theme.colors.background\n"
           "    RecordingSettingsSection {\n"
           "        x: 24; y: 24; width: parent.width - 48\n"
           "        viewModel: window.preferencesViewModel\n"
           "    }\n"
           "}\n";
}

bool load(QmlHarness& harness, const QByteArray& document, RecordingObjects& objects)
{
    // Set before loading, since required properties must have their values when the window is
    // created.
    harness.engine().setInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(objects.controller.get())},
         {QStringLiteral("preferencesViewModel"), QVariant::fromValue(objects.preferencesViewModel.get())}});
    return harness.load(document);
}

} // namespace recording_pages
