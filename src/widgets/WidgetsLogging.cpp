/*
 * Holds the one definition of the logging category that its header declares.
 */
#include "WidgetsLogging.h"

Q_LOGGING_CATEGORY(widgetsLog, "com.tarv-software.pelorax.widgets")
