// The text yardstick of the start-up benchmark: the least Qt Quick program that shows the login
// page's headline and subtitle in the platform's default font, as Corvadi's login page does, so
// the cost of finding, loading and shaping the CJK font is on both sides.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
Window {
    visible: true; width: 1200; height: 800; color: "#f4f4f1"
    Column {
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Corvadi"
            font.pixelSize: 28; font.weight: Font.Bold; font.letterSpacing: -0.6
            color: "#1b1f1d"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "使用Corvadi账号继续"
            font.pixelSize: 16
            color: "#5d6560"
        }
    }
})");
    return QGuiApplication::exec();
}
