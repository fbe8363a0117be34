// Renders the teleprompter panel, the recording page (desktop notice, a failure, the capture layout
// and its exit question, each 600, 900 and 1300 px wide) and the recording settings section with
// fixture data to PNGs in the given folder, in the light and the dark theme, so a person can look
// at them. The panel runs on an engine of its own, as the host starts it.
//
//   recording_screenshots <folder>
#include "app.h"
#include "core/theme/theme_controller.h"
#include "main.h"
#include "recording_pages.h"
#include "support/coroutine_runner.h"
#include "support/test_environment.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTextStream>

using namespace recording_pages;

namespace {

// A few frames in, so fonts, layouts and the theme have settled.
bool save(QQuickWindow* window, QSize size, const QString& file)
{
    window->resize(size);
    window->show();
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    while (frames.size() < 12) {
        window->update();
        if (!frames.wait(2000)) {
            return false;
        }
    }
    return window->grabWindow().save(file);
}

QQuickWindow* rootWindow(QQmlApplicationEngine& engine)
{
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
}

enum class Scene { desktopNotice, failure, camera, exitQuestion, settings };

bool capturing(Scene scene)
{
    return scene == Scene::camera || scene == Scene::exitQuestion;
}

bool render(Scene scene, ThemeMode theme, QSize size, const QString& file)
{
    RecordingObjects objects(capturing(scene) ? std::unique_ptr<RecordingService>(new FakeRecordingService)
                                              : std::make_unique<UnsupportedRecordingService>());
    if (scene == Scene::failure) {
        objects.contents.byId.value.reset();
    }
    TestProfile profile;
    QQmlApplicationEngine engine;
    corvadi::prepareMainWindowEngine(engine, profile.environment());
    await(AppBootstrap::of(&engine).services().get<ThemeController>().setMode(theme));
    engine.setInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(objects.controller.get())},
         {QStringLiteral("preferencesViewModel"), QVariant::fromValue(objects.preferencesViewModel.get())}});
    engine.loadData(scene == Scene::settings ? settingsSectionDocument() : recordingPageDocument());
    await(objects.viewModel->load());
    if (capturing(scene)) {
        await(objects.viewModel->retry());
    }
    if (scene == Scene::exitQuestion) {
        objects.controller->pressMainControl();
        objects.controller->requestExit();
    }
    QQuickWindow* window = rootWindow(engine);
    return window && save(window, size, file);
}

bool renderPanel(const QString& file)
{
    QQmlApplicationEngine engine;
    PanelHost host(engine, sessionMap());
    QQuickWindow* window = rootWindow(engine);
    return window && save(window, QSize(460, 680), file);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: recording_screenshots <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool saved = renderPanel(folder.filePath(QStringLiteral("teleprompter-panel.png")));
    for (const auto& [theme, name] : {std::pair{ThemeMode::light, "light"}, std::pair{ThemeMode::dark, "dark"}}) {
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(name));
        for (const int width : {600, 900, 1300}) {
            const QString sized = QStringLiteral("-%1").arg(width) + suffix;
            for (const auto& [scene, prefix] : {std::pair{Scene::desktopNotice, "recording-desktop"},
                                                std::pair{Scene::failure, "recording-failure"},
                                                std::pair{Scene::camera, "recording-camera"},
                                                std::pair{Scene::exitQuestion, "recording-exit-question"}}) {
                saved = render(scene, theme, {width, 760}, folder.filePath(QLatin1String(prefix) + sized)) && saved;
            }
        }
        saved = render(Scene::settings, theme, {720, 900}, folder.filePath("recording-settings" + suffix)) && saved;
    }
    return saved ? 0 : 1;
}
