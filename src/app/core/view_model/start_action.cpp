/*
 * Logs a failed action by rethrowing the held exception, since only a catch clause can tell
 * whether it has a `what()` text.
 */
#include "core/view_model/start_action.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcPageAction, "corvadi.action")

void page_action::noteFailure(const QString& action, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        qCDebug(lcPageAction) << action << "failed:" << error.what();
    } catch (...) {
        qCDebug(lcPageAction) << action << "failed";
    }
}
