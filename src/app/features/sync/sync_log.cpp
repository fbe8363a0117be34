/*
 * Defines the logging category behind `lcSync`, which its header only declares.
 */
#include "features/sync/sync_log.h"

Q_LOGGING_CATEGORY(lcSync, "corvadi.sync")
