/*
 * Gives each opening of the dialog its own editor model, filled from the item if there is one.
 */
#include "features/inbox/presentation/inbox_editor_host.h"

#include <memory>
#include <utility>

InboxEditorHost::InboxEditorHost(QObject* parent) : DialogHost(std::make_unique<InboxEditorModel>(), parent) {}

QCoro::Task<std::optional<InboxEditorResult>> InboxEditorHost::edit(std::optional<InboxItem> item)
{
    auto editor = std::make_unique<InboxEditorModel>(item);
    // Connect before open: the move leaves this pointer null.
    connect(editor.get(), &InboxEditorModel::refused, this, &InboxEditorHost::refused);
    return open(std::move(editor));
}
