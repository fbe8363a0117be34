#include "app/main.h"
#include "core/platform/process_heap.h"
#include "core/utils/detached_task.h"
#include "host/host_launch.h"

#include <QGuiApplication>
#include <QTimer>

#include <thread>

int main(int argc, char* argv[])
{
    configureProcessHeap();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvadi"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("quenlor.com"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quenlor.corvadi"));
    // The font database (fontconfig's configuration and font list) fills on a thread of its own
    // while the UI thread loads the page, so the first text layout finds it ready, the bundled icon
    // font included. The database is thread-safe; the thread is joined before the application goes.
    const std::jthread fontDatabaseWarmUp(&corvadi::warmUpFonts);

    HostLaunch launch(&corvadi::main);
    QObject::connect(&launch, &HostLaunch::finished, &application, &QCoreApplication::exit, Qt::QueuedConnection);
    // From inside the event loop, so the launch can end it (a link handed to the running instance).
    QTimer::singleShot(0, &launch, [&launch, &application] { startDetached(launch.run(application.arguments())); });
    // The application quits when its last window closes; the engine and the wiring go with it.
    return QGuiApplication::exec();
}
