#pragma once

#include "features/inbox/conversion/model/conversion_session.h"

#include <QString>

#include <optional>

// What the conversion page's workspace shows of a session: the revision the user picked to look at,
// else the current one, and what that revision allows. Pure.
class ConversionWorkspace {
public:
    static inline const QString currentMark = QStringLiteral(" · 当前");
    static inline const QString viewedMark = QStringLiteral(" · 查看中");

    // A picked id the session no longer holds falls back to the current revision.
    ConversionWorkspace(const ConversionSession& session, const std::optional<QString>& pickedRevisionId);

    const DraftRevision& viewed() const { return viewed_; }
    // An older revision: it can be restored, not edited, revised or confirmed.
    bool isHistorical() const;
    // Editing needs the current revision of an active session while no step runs.
    bool isEditable(bool busy) const;
    // "V" and the number, marked as current or as the one viewed.
    QString chipLabel(const DraftRevision& revision) const;

private:
    const ConversionSession& session_;
    const DraftRevision& viewed_;
};
