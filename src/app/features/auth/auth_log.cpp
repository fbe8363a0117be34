/*
 * Defines the logging category declared for the sign-in code.
 */
#include "features/auth/auth_log.h"

Q_LOGGING_CATEGORY(lcAuth, "corvadi.auth")
