#pragma once

#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QVariant>

#include <optional>

// What one submit of an editor model ended with: what it accepted (none when it refused) and the
// sentences it refused with.
template <typename Accepted>
struct EditorSubmit {
    std::optional<Accepted> accepted;
    QStringList notices;
};

// Submits `editor`, a model with `bool submit()` and a `refused(QString)` signal, and reads what it
// accepted through `acceptedOf`.
template <typename Editor, typename Accepted>
EditorSubmit<Accepted> submitEditor(Editor& editor, const std::optional<Accepted>& (Editor::*acceptedOf)() const)
{
    QSignalSpy refusals(&editor, &Editor::refused);
    EditorSubmit<Accepted> submitted;
    submitted.accepted = editor.submit() ? (editor.*acceptedOf)() : std::nullopt;
    for (const QList<QVariant>& refusal : refusals) {
        submitted.notices << refusal.at(0).toString();
    }
    return submitted;
}
