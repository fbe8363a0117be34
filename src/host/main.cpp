#include "app/main.h"
#include "host/main_engine_window.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvadi"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("quenlor.com"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quenlor.corvadi"));

    MainEngineWindow mainWindow(&corvadi::main);
    if (!mainWindow.start()) {
        return 1;
    }
    // The application quits when its last window closes; the engine and the wiring go with it.
    return QGuiApplication::exec();
}
