import QtQuick
import Corvadi

// A panel drawn in one complete theme, whatever the theme in force: its label and a sample card
// lifted by that theme's card shadow.
Rectangle {
    id: panel

    property string label
    property appColorTokens tokens
    property appShadows shadows

    implicitHeight: content.height + 40
    radius: 14
    color: tokens.background
    border.width: 1
    border.color: tokens.border

    Column {
        id: content
        x: 20
        y: 20
        width: panel.width - 40
        spacing: 16

        PreviewText {
            width: parent.width
            role: Theme.typography.labelMedium
            letterSpacing: 1.1
            color: panel.tokens.textTertiary
            selectionColor: panel.tokens.brandSoft
            selectedTextColor: panel.tokens.textPrimary
            text: panel.label
        }

        Item {
            width: parent.width
            height: card.height

            AppShadow {
                anchors.fill: card
                shadow: panel.shadows.card
                radius: card.radius
            }

            Rectangle {
                id: card
                width: parent.width
                height: 72
                radius: 12
                color: panel.tokens.elevatedSurface
                border.width: 1
                border.color: panel.tokens.border

                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14

                    Rectangle {
                        width: 40
                        height: 40
                        radius: Theme.radii.card
                        color: panel.tokens.brandSoft

                        AppIcon {
                            anchors.centerIn: parent
                            name: "check"
                            color: panel.tokens.brand
                        }
                    }

                    Column {
                        anchors.verticalCenter: parent.verticalCenter

                        PreviewText {
                            role: Theme.typography.titleMedium
                            color: panel.tokens.textPrimary
                            selectionColor: panel.tokens.brandSoft
                            selectedTextColor: panel.tokens.textPrimary
                            text: "Today"
                        }

                        PreviewText {
                            color: panel.tokens.textSecondary
                            selectionColor: panel.tokens.brandSoft
                            selectedTextColor: panel.tokens.textPrimary
                            text: "3 of 5 tasks complete"
                        }
                    }
                }
            }
        }
    }
}
