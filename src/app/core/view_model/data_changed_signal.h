#pragma once

#include <QObject>

// Tells the list view models that the data they show changed behind their back (a sync pass
// pushed or pulled changes), so they reload. It carries no data; its owner fires it.
class DataChangedSignal : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void dataChanged();
};
