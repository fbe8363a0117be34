// Renders the main window, or any QML document whose root is a Window, to a PNG for a throwaway
// profile, at a given size and theme. Nothing touches the user's own profile.
//
//   screenshot --out page.png [--size 1200x800] [--theme light|dark] [--qml document.qml]
#include "app.h"
#include "core/theme/theme_controller.h"
#include "core/utils/detached_task.h"
#include "main.h"
#include "support/test_environment.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>

namespace {

struct Options {
    QString output;
    QSize size{1200, 800};
    ThemeMode theme = ThemeMode::light;
    QString document;
};

std::optional<Options> parseOptions(const QGuiApplication& application)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG file to write."), QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size, WxH."), QStringLiteral("size"),
                                  QStringLiteral("1200x800"));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("light or dark."), QStringLiteral("theme"),
                                   QStringLiteral("light"));
    const QCommandLineOption qml(QStringLiteral("qml"), QStringLiteral("Render this document instead."),
                                 QStringLiteral("file"));
    parser.addOptions({out, size, theme, qml});
    parser.process(application);

    Options options;
    options.output = parser.value(out);
    const QStringList dimensions = parser.value(size).split(u'x');
    if (options.output.isEmpty() || dimensions.size() != 2) {
        return std::nullopt;
    }
    options.size = QSize(dimensions[0].toInt(), dimensions[1].toInt());
    options.theme = parser.value(theme) == QLatin1String("dark") ? ThemeMode::dark : ThemeMode::light;
    options.document = parser.value(qml);
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const std::optional<Options> options = parseOptions(application);
    if (!options) {
        QTextStream(stderr) << "usage: screenshot --out file.png [--size WxH] [--theme light|dark] [--qml file]\n";
        return 2;
    }

    TestProfile profile;
    QQmlApplicationEngine engine;
    corvadi::prepareMainWindowEngine(engine, profile.environment());
    startDetached(AppBootstrap::of(&engine).services().get<ThemeController>().setMode(options->theme));
    if (options->document.isEmpty()) {
        engine.load(QUrl(QStringLiteral("qrc:/Corvadi/OstrelApp.qml")));
        corvadi::startUp(engine);
    } else {
        engine.load(QUrl::fromLocalFile(options->document));
    }
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        QTextStream(stderr) << "the document has no window\n";
        return 1;
    }
    window->resize(options->size);
    window->show();

    int exitCode = 1;
    // A few frames in, so images, fonts and layouts have settled. Grabbing renders a frame of its
    // own, so it runs after the frame handler is gone.
    int frames = 0;
    QMetaObject::Connection counting;
    counting = QObject::connect(window, &QQuickWindow::frameSwapped, &application, [&] {
        if (++frames < 5) {
            window->update();
            return;
        }
        QObject::disconnect(counting);
        QMetaObject::invokeMethod(&application, [&] {
            exitCode = window->grabWindow().save(options->output) ? 0 : 1;
            QGuiApplication::quit();
        }, Qt::QueuedConnection);
    });
    window->update();
    QGuiApplication::exec();
    return exitCode;
}
