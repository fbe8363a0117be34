#pragma once

#include "core/view_model/dialog_host.h"
#include "features/settings/presentation/ai_provider_editor.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the AI provider section opens its editor dialog and awaits what it confirmed (see
// DialogHost); `editor` is never null.
class AiProviderEditorHost : public DialogHost<AiProviderEditor, AiProviderEditorResult> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The AI provider section owns its editor host.")
    Q_PROPERTY(AiProviderEditor* editor READ editor NOTIFY editorChanged)

public:
    explicit AiProviderEditorHost(QObject* parent = nullptr);

protected:
    std::optional<AiProviderEditorResult> resultOf(AiProviderEditor& editor) override { return editor.result(); }
};
