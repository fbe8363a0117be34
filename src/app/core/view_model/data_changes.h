#pragma once

#include "core/view_model/data_kind.h"

#include <QObject>

// The one road by which view models learn that the data they show changed: after every committed
// write a repository announces the kinds it changed, and after every sync pass that changed
// something the sync engine announces those kinds; each view model that shows one of them reloads.
// One per application, held by the wiring list. Announcing is synchronous: when `announce`
// returns, every listener has asked for its reload.
class DataChanges : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Nothing for no kinds.
    void announce(const DataKinds& kinds)
    {
        if (!kinds.isEmpty()) {
            emit changed(kinds);
        }
    }

signals:
    void changed(const DataKinds& kinds);
};
