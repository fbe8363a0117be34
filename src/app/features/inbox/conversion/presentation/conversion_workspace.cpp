/*
 * Settles at construction which revision is viewed, then answers by comparing ids with the
 * session's current one. Both members are references into the caller's session, so it must outlive
 * the workspace and keep its revision list unchanged.
 */
#include "features/inbox/conversion/presentation/conversion_workspace.h"

#include <algorithm>

namespace {

const DraftRevision& pickedOrCurrent(const ConversionSession& session, const std::optional<QString>& pickedRevisionId)
{
    // With nothing picked, no revision matches and the current one is used.
    const auto picked = std::ranges::find_if(session.revisions, [&](const DraftRevision& revision) {
        return pickedRevisionId && revision.id == *pickedRevisionId;
    });
    return picked != session.revisions.end() ? *picked : session.currentRevision();
}

} // namespace

ConversionWorkspace::ConversionWorkspace(const ConversionSession& session,
                                         const std::optional<QString>& pickedRevisionId)
    : session_(session), viewed_(pickedOrCurrent(session, pickedRevisionId))
{
}

bool ConversionWorkspace::isHistorical() const
{
    return viewed_.id != session_.currentRevision().id;
}

bool ConversionWorkspace::isEditable(bool busy) const
{
    return !isHistorical() && !busy && session_.status == ConversionSessionStatus::active;
}

QString ConversionWorkspace::chipLabel(const DraftRevision& revision) const
{
    QString label = QStringLiteral("V") + QString::number(revision.revisionNumber);
    // Current is tested first, so a revision that is both gets only that mark. With 3 current and
    // 1 viewed, the labels are "V3 · 当前", "V2" and "V1 · 查看中".
    if (revision.id == session_.currentRevision().id) {
        label += currentMark;
    } else if (revision.id == viewed_.id) {
        label += viewedMark;
    }
    return label;
}
