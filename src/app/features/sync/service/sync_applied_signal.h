#pragma once

#include <QObject>

// Tells the list view models that a sync pass changed local data (a pushed record changed state
// or the pull applied changes), so they reload. It carries no data; the sync coordinator owns and
// fires it, and disconnects every listener when it is disposed.
class SyncAppliedSignal : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void applied();
};
