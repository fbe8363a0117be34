#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

class RouteEntry;
Q_MOC_INCLUDE("core/router/route_entry.h")

// One navigation stack: its entries, bottom first, which it owns. Views mirror it from two
// signals: `entryAppended` and `entriesRemoved`. Navigation observers count it from `pushed` and
// `popped`, one of each per entry. An entry that leaves is closed with a value once the views
// have let its page go; then the event loop deletes its page, and after the page the entry.
class RouteStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router owns the navigation stacks.")
    Q_PROPERTY(QList<RouteEntry*> entries READ entries NOTIFY changed)

public:
    using QObject::QObject;
    ~RouteStack() override;

    const QList<RouteEntry*>& entries() const { return entries_; }
    int depth() const { return int(entries_.size()); }
    RouteEntry* top() const { return entries_.isEmpty() ? nullptr : entries_.constLast(); }

    RouteEntry* append(std::unique_ptr<RouteEntry> entry);
    // Removes every entry from `index` up, the topmost first; the top one is closed with
    // `result`, the others with nothing.
    void removeFrom(int index, const QVariant& result = {});

signals:
    void entryAppended(RouteEntry* entry);
    // Emitted before the entries go: from `index` up they are no longer on the stack.
    void entriesRemoved(int index);
    void pushed();
    void popped();
    void changed();

private:
    QList<RouteEntry*> entries_;
};
