import QtQuick

// A menu made on its first opening: a menu in every row or card makes a list several times slower
// to create. `sourceComponent` is the menu; `popup` and `open` make it first when needed.
Loader {
    id: loader

    active: false

    function popup(anchor, x, y) {
        loader.active = true
        loader.item.popup(anchor, x, y)
    }

    function open() {
        loader.active = true
        loader.item.open()
    }
}
