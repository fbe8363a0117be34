/*
 * Rethrows the stored exception to reach its message, so the pointer must not be null.
 */
#include "core/view_model/failure_text.h"

QString failureText(std::exception_ptr failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
    }
    static const QString prefix = QStringLiteral("Exception: ");
    // Cut once: "Exception: Exception: x" gives "Exception: x".
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}
