#pragma once

#include "core/view_model/dialog_host.h"
#include "features/content/presentation/production_task_dialog_model.h"
#include "features/content/provider/content_detail_view_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// How the content item's page opens the batch dialog of production tasks: the task workflow
// awaits `open` with a new form and gets the batch to create, or none when the dialog was
// dismissed (see DialogHost). The page's task section holds one
// `ProductionTaskDialog { host: workflow.productionTasks }`. `editor` is never null (an empty form
// before the first opening).
class ProductionTaskHost : public DialogHost<ProductionTaskDialogModel, ContentDetailViewModel::ProductionTasks> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The content item page's task workflow owns its production task host.")
    Q_PROPERTY(ProductionTaskDialogModel* editor READ editor NOTIFY editorChanged)

public:
    explicit ProductionTaskHost(QObject* parent = nullptr);

protected:
    std::optional<ContentDetailViewModel::ProductionTasks> resultOf(ProductionTaskDialogModel& form) override
    {
        return form.submit();
    }
};
