/*
 * Changes the list before emitting anything, so a slot that reads the stack sees its new state.
 */
#include "core/router/route_stack.h"

#include "core/router/route_entry.h"

RouteStack::~RouteStack()
{
    qDeleteAll(entries_);
}

RouteEntry* RouteStack::append(std::unique_ptr<RouteEntry> entry)
{
    RouteEntry* appended = entry.release();
    entries_.append(appended);
    emit entryAppended(appended);
    emit pushed();
    emit changed();
    return appended;
}

void RouteStack::removeFrom(int index, const QVariant& result)
{
    // An index equal to the depth removes nothing and emits nothing; the router relies on this
    // when a stack has no entries to drop.
    if (index < 0 || index >= entries_.size()) {
        return;
    }
    const QList<RouteEntry*> leaving = entries_.mid(index);
    entries_.resize(index);
    emit entriesRemoved(index);
    for (qsizetype position = leaving.size() - 1; position >= 0; --position) {
        RouteEntry* entry = leaving.at(position);
        emit entry->closed(position == leaving.size() - 1 ? result : QVariant());
        entry->release();
        emit popped();
    }
    emit changed();
}
