import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Corvadi

// A circular busy indicator: a turning brand arc on the fill track.
T.BusyIndicator {
    id: control

    property color color: Theme.colors.brand
    // The ring under the arc; transparent where the indicator sits on a coloured surface.
    property color trackColor: Theme.colors.fill

    implicitWidth: 32
    implicitHeight: 32

    // The ring is made only while the indicator runs: most indicators wait hidden on their page.
    contentItem: Loader {
        active: control.running
        sourceComponent: Shape {
            id: ring

            readonly property real stroke: Math.max(2, Math.round(Math.min(width, height) / 11))
            readonly property real radius: Math.min(width, height) / 2 - stroke

            ShapePath {
                strokeColor: control.trackColor
                strokeWidth: ring.stroke
                fillColor: "transparent"
                PathAngleArc {
                    centerX: ring.width / 2; centerY: ring.height / 2
                    radiusX: ring.radius; radiusY: ring.radius
                    startAngle: 0; sweepAngle: 360
                }
            }

            ShapePath {
                strokeColor: control.color
                strokeWidth: ring.stroke
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: ring.width / 2; centerY: ring.height / 2
                    radiusX: ring.radius; radiusY: ring.radius
                    startAngle: -90; sweepAngle: 100
                }
            }

            RotationAnimator on rotation {
                from: 0; to: 360
                duration: 900
                loops: Animation.Infinite
                running: control.visible
            }
        }
    }
}
