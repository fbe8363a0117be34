#include "app/main.h"
#include "core/utils/detached_task.h"
#include "host/host_launch.h"

#include <QGuiApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvadi"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("quenlor.com"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quenlor.corvadi"));

    HostLaunch launch(&corvadi::main);
    QObject::connect(&launch, &HostLaunch::finished, &application, &QCoreApplication::exit, Qt::QueuedConnection);
    // From inside the event loop, so the launch can end it (a link handed to the running instance).
    QTimer::singleShot(0, &launch, [&launch, &application] { startDetached(launch.run(application.arguments())); });
    // The application quits when its last window closes; the engine and the wiring go with it.
    return QGuiApplication::exec();
}
