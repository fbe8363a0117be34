#pragma once

#include "core/view_model/dialog_host.h"
#include "features/inbox/model/inbox_item.h"
#include "features/inbox/presentation/inbox_editor_model.h"
#include "features/inbox/presentation/inbox_editor_result.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// How the inbox pages open the inbox editor: the page's controller owns the host and shows it to
// QML as `inboxEditor`; the page holds one `InboxEditorDialog { host: ... }`. `edit` opens the
// dialog on a new editor (none creates an entry) and completes with the confirmed result, or none
// (see DialogHost). The editor's refusal is passed on as `refused` while the dialog stays open.
class InboxEditorHost : public DialogHost<InboxEditorModel, InboxEditorResult> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An inbox page's controller owns its inbox editor host.")
    Q_PROPERTY(InboxEditorModel* editor READ editor NOTIFY editorChanged)

public:
    explicit InboxEditorHost(QObject* parent = nullptr);

    [[nodiscard]] QCoro::Task<std::optional<InboxEditorResult>> edit(std::optional<InboxItem> item);

signals:
    void refused(const QString& reason);

protected:
    std::optional<InboxEditorResult> resultOf(InboxEditorModel& editor) override { return editor.result(); }
};
