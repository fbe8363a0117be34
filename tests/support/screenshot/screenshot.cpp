// Renders the main window, or any QML document whose root is a Window, to a PNG for a throwaway
// profile, at a given size and theme. With a seed fixture the window opens signed in (the fixture's
// user restored offline, nothing sent over the network) and can be sent to any location; clicks on
// named items open a page's menus and dialogs before the picture is taken. Nothing touches the
// user's own profile.
//
//   screenshot --out page.png [--size 1200x800] [--theme light|dark] [--qml document.qml]
//              [--seed creator-week] [--route /projects/<id>] [--click objectName]...
//              [--import-preview create|merge]
#include "app.h"
#include "core/database/app_database.h"
#include "core/router/app_router.h"
#include "core/theme/theme_controller.h"
#include "core/utils/detached_task.h"
#include "import_preview_scene.h"
#include "main.h"
#include "support/next_frame.h"
#include "support/seeds/seed_fixtures.h"
#include "support/signed_in_launch.h"
#include "support/test_environment.h"

#include <QCommandLineParser>
#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

struct Options {
    QString output;
    QSize size{1200, 800};
    ThemeMode theme = ThemeMode::light;
    QString document;
    QString seed;
    QString route;
    QStringList clicks;
    // "create" or "merge": the import preview opened over the page before the clicks.
    QString importPreview;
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
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Open signed in with this seed fixture: ")
                                      + seed_fixtures::names().join(QStringLiteral(", ")),
                                  QStringLiteral("fixture"));
    const QCommandLineOption route(QStringLiteral("route"), QStringLiteral("Go to this location first."),
                                   QStringLiteral("location"));
    const QCommandLineOption click(QStringLiteral("click"),
                                   QStringLiteral("Click the item of this objectName (repeatable, in order)."),
                                   QStringLiteral("objectName"));
    const QCommandLineOption importPreview(QStringLiteral("import-preview"),
                                           QStringLiteral("Open the import preview (create or merge) over the page."),
                                           QStringLiteral("mode"));
    parser.addOptions({out, size, theme, qml, seed, route, click, importPreview});
    parser.process(application);

    Options options;
    options.output = parser.value(out);
    const QStringList dimensions = parser.value(size).split(u'x');
    options.seed = parser.value(seed);
    if (options.output.isEmpty() || dimensions.size() != 2
        || (!options.seed.isEmpty() && !seed_fixtures::names().contains(options.seed))) {
        return std::nullopt;
    }
    options.size = QSize(dimensions[0].toInt(), dimensions[1].toInt());
    options.theme = parser.value(theme) == QLatin1String("dark") ? ThemeMode::dark : ThemeMode::light;
    options.document = parser.value(qml);
    options.route = parser.value(route);
    options.clicks = parser.values(click);
    options.importPreview = parser.value(importPreview);
    return options;
}

// Forces frames for a while, so that loads, images, fonts and layouts settle.
QCoro::Task<> settle(QQuickWindow& window)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 400) {
        window.update();
        co_await nextFrame(window);
    }
}

// The first visible item of that name, by the visual tree: pages on a stack and the delegates of
// views are not QObject children of the window.
QQuickItem* visibleItemNamed(QQuickItem* root, const QString& name)
{
    if (!root->isVisible()) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = visibleItemNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

QCoro::Task<> shellShown(AppRouter& router)
{
    while (!router.shell()) {
        co_await qCoro(&router, &AppRouter::locationChanged);
    }
}

QCoro::Task<int> render(Options options)
{
    TestProfile profile;
    const bool signedIn = !options.seed.isEmpty();
    if (signedIn) {
        profile.setEndpoints(SignedInLaunch::unreachableCloud());
    }
    QQmlApplicationEngine engine;
    corvadi::prepareMainWindowEngine(engine, profile.environment());
    std::optional<SignedInLaunch> launch;
    ServiceRegistry& services = AppBootstrap::of(&engine).services();
    co_await services.get<ThemeController>().setMode(options.theme);
    if (signedIn) {
        launch.emplace(engine, options.seed);
        co_await seed_fixtures::write(services.get<AppDatabase>(), options.seed, profile.clock()->now());
    }
    if (options.document.isEmpty()) {
        corvadi::loadMainWindow(engine);
    } else {
        engine.load(QUrl::fromLocalFile(options.document));
    }
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        QTextStream(stderr) << "the document has no window\n";
        co_return 1;
    }
    window->resize(options.size);
    window->show();
    AppRouter& router = AppBootstrap::of(&engine).router();
    if (signedIn) {
        co_await shellShown(router);
        // Signed in, the theme follows the user's settings: the choice goes there.
        co_await services.get<ThemeController>().setMode(options.theme);
    }
    if (!options.route.isEmpty()) {
        router.go(options.route);
    }
    co_await settle(*window);
    if (!options.importPreview.isEmpty()) {
        auto opening = openImportPreview(engine, *window, options.importPreview == QLatin1String("merge"));
        if (const bool opened = co_await std::move(opening); !opened) {
            QTextStream(stderr) << "no content item to merge into\n";
            co_return 1;
        }
        co_await settle(*window);
    }
    for (const QString& name : options.clicks) {
        QQuickItem* item = visibleItemNamed(window->contentItem(), name);
        if (!item) {
            QTextStream(stderr) << "no visible item named " << name << "\n";
            co_return 1;
        }
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(item->boundingRect().center()).toPoint());
        co_await settle(*window);
    }
    // The pointer leaves the last clicked button, so that no hover tooltip covers the picture.
    QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    co_await settle(*window);
    co_return window->grabWindow().save(options.output) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const std::optional<Options> options = parseOptions(application);
    if (!options) {
        QTextStream(stderr) << "usage: screenshot --out file.png [--size WxH] [--theme light|dark] [--qml file]"
                               " [--seed fixture] [--route location] [--click objectName]...\n";
        return 2;
    }
    // A window that never signs in or never draws must not keep the tool waiting.
    QTimer::singleShot(std::chrono::seconds(60), &application, [] {
        QTextStream(stderr) << "timed out\n";
        QGuiApplication::exit(1);
    });
    QTimer::singleShot(0, &application, [&options] {
        startDetached([](Options chosen) -> QCoro::Task<> { QGuiApplication::exit(co_await render(chosen)); }(*options));
    });
    return QGuiApplication::exec();
}
