#pragma once

#include "features/projects/model/project_fields.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the project editor closes with: the fields the user chose, texts trimmed, ready for the
// projects view model's create or update. QML only carries it from the editor to the page.
struct ProjectDraft {
    Q_GADGET
    QML_VALUE_TYPE(projectDraft)
    QML_UNCREATABLE("Drafts come from the project editor.")

public:
    ProjectFields fields;
};
