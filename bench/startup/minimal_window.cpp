// The yardstick of the start-up benchmark: the least Qt Quick program that shows one window.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { visible: true; width: 1200; height: 800; color: \"#f4f4f1\" }");
    return QGuiApplication::exec();
}
