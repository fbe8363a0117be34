/*
 * Creates, finds and destroys the registered objects. Positions in entries_ stand for dependency
 * order, and creating_ is the stack of entries whose create step is now running.
 */
#include "service_registry.h"

#include <QScopeGuard>
#include <QtGlobal>

void ServiceRegistry::declareEntry(Entry entry)
{
    for (const Entry& existing : entries_) {
        if (existing.type == entry.type) {
            qFatal("Wiring list: %s is declared twice.", entry.type.name());
        }
    }
    entries_.push_back(std::move(entry));
}

std::size_t ServiceRegistry::indexOf(std::type_index type) const
{
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index].type == type) {
            return index;
        }
    }
    qFatal("Wiring list: %s is not declared.", type.name());
}

void* ServiceRegistry::objectOf(std::type_index type)
{
    const std::size_t index = indexOf(type);
    // While entry 5 is being created it may look up 0 to 4; its own index is refused too, which
    // rules out cycles.
    if (!creating_.empty() && index >= creating_.back()) {
        qFatal("Wiring list: %s is declared below the entry that looks it up.", type.name());
    }
    // This reference must survive the create step, so that step must not declare entries: growing
    // the vector could move them.
    Entry& entry = entries_[index];
    if (!entry.object) {
        creating_.push_back(index);
        // Pops the stack even when the create step throws.
        const auto done = qScopeGuard([this] { creating_.pop_back(); });
        entry.object = entry.create(*this);
    }
    return entry.object.get();
}

bool ServiceRegistry::isCreated(std::type_index type) const
{
    return entries_[indexOf(type)].object != nullptr;
}

void ServiceRegistry::tearDown()
{
    // Going backwards keeps an object's dependencies alive while it is disposed of. The reset
    // makes a second call, such as the destructor's, skip it.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        if (!entry->object) {
            continue;
        }
        if (entry->dispose) {
            entry->dispose(entry->object.get());
        }
        entry->object.reset();
    }
}
