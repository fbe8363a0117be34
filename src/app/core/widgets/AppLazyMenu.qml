import QtQuick

// A menu made on its first opening: a menu in every row or card makes a list several times slower
// to create. `sourceComponent` is the menu; `popup` and `open` make it first when needed, and
// `opened` and `close` answer for it, made or not.
Loader {
    id: loader

    readonly property bool opened: loader.item !== null && loader.item.opened

    active: false

    function popup(anchor, x, y) {
        loader.active = true
        loader.item.popup(anchor, x, y)
    }

    function open() {
        loader.active = true
        loader.item.open()
    }

    function close() {
        if (loader.item)
            loader.item.close()
    }
}
