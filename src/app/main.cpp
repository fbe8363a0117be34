#include "main.h"

#include "app.h"
#include "core/platform/engine_bootstrap.h"
#include "core/theme/app_theme.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

namespace {

// The UI binding both engines need: the controls' base style, the bundled icon font, and the
// import path of the app's QML module (Qt 6.4 does not search the resource root by itself).
void ensureUiBinding(QQmlApplicationEngine& engine)
{
    static const bool processReady = [] {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
        return true;
    }();
    Q_UNUSED(processReady);
    engine.addImportPath(QStringLiteral("qrc:/"));
}

class TeleprompterBootstrap final : public EngineBootstrap {
public:
    explicit TeleprompterBootstrap(QQmlEngine& engine)
        : EngineBootstrap(engine, std::make_shared<SystemClock>())
    {
    }

protected:
    const AppTheme& initialTheme() override { return AppTheme::dark(); }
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
    engine.load(QUrl(QStringLiteral("qrc:/Corvadi/OstrelApp.qml")));
}

void prepareMainWindowEngine(QQmlApplicationEngine& engine, AppEnvironment environment)
{
    ensureUiBinding(engine);
    new AppBootstrap(engine, std::move(environment));
}

void teleprompterWindowMain(QQmlApplicationEngine& engine)
{
    ensureUiBinding(engine);
    new TeleprompterBootstrap(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Corvadi/features/content/recording/presentation/TeleprompterWindowApp.qml")));
}

} // namespace corvadi
