import QtQuick
import QtQuick.Templates as T
import Corvadi

// Shows one of the router's navigation stacks: a page per entry, built from the entry's page
// document and properties when the entry arrives and popped when it leaves (the entry then deletes
// it: the view keeps a popped page, hidden). Only the top page is visible; the pages below keep
// their state.
T.StackView {
    id: view

    required property RouteStack stack
    // One component per page document, made on first use: pushed by its address, a page would
    // leave the view a component of its own for every visit.
    property var components: ({})

    function componentFor(source) {
        const address = "" + source
        if (!(address in view.components))
            view.components[address] = Qt.createComponent(address)
        return view.components[address]
    }

    function show(entry) {
        entry.shownAs(view.push(view.componentFor(entry.pageSource), entry.pageProperties, T.StackView.Immediate))
    }

    Component.onCompleted: {
        for (const entry of view.stack.entries)
            view.show(entry)
    }

    Connections {
        target: view.stack

        function onEntryAppended(entry) {
            view.show(entry)
        }

        function onEntriesRemoved(index) {
            if (index === 0)
                view.clear(T.StackView.Immediate)
            else
                view.pop(view.get(index - 1, T.StackView.DontLoad), T.StackView.Immediate)
        }
    }
}
