#pragma once

#include "features/content/model/content_create_input.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the blank content editor closes with, ready for the content list's create. QML only
// carries it from the editor to the page.
struct ContentEditorDraft {
    Q_GADGET
    QML_VALUE_TYPE(contentEditorDraft)
    QML_UNCREATABLE("Drafts come from the content editor.")

public:
    ContentCreateInput input;
};
