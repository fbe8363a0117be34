/*
 * Chooses the text for a failure by rethrowing the stored exception and seeing which handler
 * catches it.
 */
#include "features/inbox/conversion/presentation/conversion_error_text.h"

#include "core/utils/errors.h"
#include "core/view_model/failure_text.h"

namespace {

QString withKind(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StateError& error) {
        // Other failures, even ones not derived from std::exception, reach the last handler.
        return QStringLiteral("Bad state: ") + error.message();
    } catch (const ArgumentError& error) {
        return QStringLiteral("Invalid argument(s): ") + error.message();
    } catch (...) {
        // Without a leading "Exception: ".
        return failureText(failure);
    }
}

} // namespace

QString conversionErrorText(std::exception_ptr failure)
{
    // Has to come first, as rethrowing a null exception pointer is undefined.
    if (!failure) {
        return QStringLiteral("操作失败，请重试。");
    }
    return withKind(failure);
}
