#pragma once

#include <QHashFunctions>
#include <QSet>
#include <QString>

#include <utility>

// One kind of data that views show: tasks, projects, the sync statuses of content items. A
// repository announces the kinds a committed write changed, the sync engine the kinds a pass
// changed, and every view model that shows one of them reloads (see DataChanges). Each feature
// declares the kinds it owns in its model folder, named after the synced resource type where there
// is one. A value of its own type, so a kind is never mistaken for another name.
class DataKind {
public:
    DataKind() = default;
    explicit DataKind(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    bool operator==(const DataKind&) const = default;
    friend size_t qHash(const DataKind& kind, size_t seed = 0) noexcept { return qHash(kind.name_, seed); }

private:
    QString name_;
};

using DataKinds = QSet<DataKind>;
