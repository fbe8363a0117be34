#include "core/view_model/page_controller.h"

void PageController::setBusy(bool busy)
{
    busy_ = busy;
    emit changed();
}
