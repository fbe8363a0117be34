#include "main.h"

#include "app.h"
#include "core/platform/channel_messenger.h"
#include "core/platform/engine_bootstrap.h"
#include "core/theme/app_font.h"
#include "core/theme/app_theme.h"
#include "core/widgets/icon_font.h"
#include "features/content/recording/presentation/teleprompter_window_app_controller.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace {

// The UI binding both engines need: the import path of the app's QML module (Qt 6.4 does not
// search the resource root by itself) and the app's font for text that names no text role.
// Components build on the unstyled templates, so no controls style is chosen or loaded.
void ensureUiBinding(QQmlApplicationEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    QGuiApplication::setFont(appFont());
}

// The panel engine's objects: its theme, its notices and the teleprompter window application,
// which talks to the host over this engine's own end of the teleprompter channel.
class TeleprompterBootstrap final : public EngineBootstrap {
public:
    explicit TeleprompterBootstrap(QQmlEngine& engine)
        : EngineBootstrap(engine, std::make_shared<SystemClock>())
        , app_(MethodChannel(TeleprompterWindowAppController::channelName, ChannelMessenger::of(engine)), clock())
    {
    }

    TeleprompterWindowAppController& app() { return app_; }

protected:
    const AppTheme& initialTheme() override { return AppTheme::dark(); }

private:
    TeleprompterWindowAppController app_;
};

} // namespace

namespace corvadi {

void main(QQmlApplicationEngine& engine)
{
    runMainWindow(engine, AppEnvironment{});
}

void runMainWindow(QQmlApplicationEngine& engine, AppEnvironment environment)
{
    prepareMainWindowEngine(engine, std::move(environment));
    loadMainWindow(engine);
}

void loadMainWindow(QQmlApplicationEngine& engine)
{
    engine.load(QUrl(QStringLiteral("qrc:/Corvadi/OstrelApp.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (window) {
        AppBootstrap::of(&engine).startUp(*window);
    }
}

void prepareMainWindowEngine(QQmlApplicationEngine& engine, AppEnvironment environment)
{
    ensureUiBinding(engine);
    new AppBootstrap(engine, std::move(environment));
}

void warmUpFonts()
{
    QFontDatabase::families();
    IconFont::registeredFamily();
}

void teleprompterWindowMain(QQmlApplicationEngine& engine)
{
    ensureUiBinding(engine);
    auto* bootstrap = new TeleprompterBootstrap(engine);
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&bootstrap->app())}});
    engine.load(QUrl(QStringLiteral("qrc:/Corvadi/features/content/recording/presentation/TeleprompterWindowApp.qml")));
}

} // namespace corvadi
