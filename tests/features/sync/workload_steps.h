#pragma once

#include "kind_cases.h"

#include <QList>
#include <QString>

// The local changes of the scripted workload that the fault sweep and the kill test play, one job
// each, over every kind of kindCases(), in groups that a sync pass follows: creates, with a second
// record of every kind created and deleted before its push; edits, and a publication made on its
// own; more edits; deletes. Making a step again after it committed does no harm, so a device
// killed before it reported a step may make it again.
struct WorkloadStep {
    int group = 0;
    QString kind;
    int member = 1;
    SyncOperation operation = SyncOperation::create;
    int edition = 0;

    QString id() const { return kindCase(kind).id(member); }
    LocalChangeReceipt apply(SqlConnection& sql, const SyncOutbox& outbox, const QString& userId) const
    {
        return kindCase(kind).change(sql, outbox, userId, id(), operation, edition);
    }
};

// The members of the family that the workload makes of each kind (see KindCase::id).
namespace workload_members {
inline constexpr int made = 1;
inline constexpr int deletedBeforePush = 2;
// Made by the sweep alone, edited while its first create is out.
inline constexpr int editedDuringCreate = 3;
inline constexpr int madeAlone = 4;
} // namespace workload_members

const QList<WorkloadStep>& workloadSteps();
