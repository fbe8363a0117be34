import QtQuick
import QtQuick.Shapes
import Corvadi

// A determinate circular progress: a brand arc from the top, clockwise, on the fill track.
Item {
    id: root

    // 0 to 1.
    property real value: 0
    property real strokeWidth: 4

    implicitWidth: 48
    implicitHeight: 48

    // Made only while shown: the pull-to-refresh of every page holds one, hidden until a pull.
    Loader {
        anchors.fill: parent
        active: root.visible
        sourceComponent: Shape {
            id: ring

            readonly property real radius: Math.min(root.width, root.height) / 2 - root.strokeWidth / 2

            ShapePath {
                strokeColor: Theme.colors.fill
                strokeWidth: root.strokeWidth
                fillColor: "transparent"
                PathAngleArc {
                    centerX: ring.width / 2; centerY: ring.height / 2
                    radiusX: ring.radius; radiusY: ring.radius
                    startAngle: 0; sweepAngle: 360
                }
            }

            ShapePath {
                strokeColor: Theme.colors.brand
                strokeWidth: root.strokeWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: ring.width / 2; centerY: ring.height / 2
                    radiusX: ring.radius; radiusY: ring.radius
                    startAngle: -90; sweepAngle: 360 * Math.max(0, Math.min(1, root.value))
                }
            }
        }
    }
}
