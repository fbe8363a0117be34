/*
 * Builds the fixed list of workload steps in the order they are to be played, with group numbers
 * that never decrease. Later groups build on earlier ones: a member is created before it is
 * edited, and edited before it is removed.
 */
#include "workload_steps.h"

namespace {

using namespace workload_members;

void addForEveryKind(QList<WorkloadStep>& steps, int group, SyncOperation operation, int edition)
{
    for (const KindCase& kindCase : kindCases()) {
        steps << WorkloadStep{group, kindCase.kind, made, operation, edition};
    }
}

QList<WorkloadStep> makeSteps()
{
    const QString& publication = SyncResourceType::platformPublication;
    QList<WorkloadStep> steps;
    addForEveryKind(steps, 0, SyncOperation::create, 0);
    for (const KindCase& kindCase : kindCases()) {
        // A kind that cannot be deleted gets no second member, since its create could not be
        // followed by a remove.
        if (kindCase.deletable) {
            steps << WorkloadStep{0, kindCase.kind, deletedBeforePush, SyncOperation::create, 0}
                  << WorkloadStep{0, kindCase.kind, deletedBeforePush, SyncOperation::remove, 0};
        }
    }
    addForEveryKind(steps, 1, SyncOperation::update, 1);
    steps << WorkloadStep{1, publication, madeAlone, SyncOperation::create, 0};
    addForEveryKind(steps, 2, SyncOperation::update, 2);
    steps << WorkloadStep{2, publication, madeAlone, SyncOperation::update, 1}
          << WorkloadStep{3, SyncResourceType::task, made, SyncOperation::remove, 2}
          << WorkloadStep{3, publication, madeAlone, SyncOperation::remove, 1};
    return steps;
}

} // namespace

const QList<WorkloadStep>& workloadSteps()
{
    // Built on the first call and shared afterwards, so callers may keep the reference.
    static const QList<WorkloadStep> steps = makeSteps();
    return steps;
}
