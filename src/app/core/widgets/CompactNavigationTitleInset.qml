import QtQuick
import Corvadi

// Holds a root page's header title and keeps it clear of the compact layout's menu button.
Item {
    id: inset

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + holder.x
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        x: AppLayout.titleInset(inset.Window.width)
        width: inset.width - x
        height: inset.height
    }
}
