/*
 * Seeds DialogHost with a default form: no milestones, an invalid day.
 */
#include "features/content/presentation/production_task_host.h"

#include <memory>

ProductionTaskHost::ProductionTaskHost(QObject* parent)
    : DialogHost(std::make_unique<ProductionTaskDialogModel>(), parent)
{
}
