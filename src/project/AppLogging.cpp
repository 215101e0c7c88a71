/*
 * Defines the two logging categories under the names that Qt's logging rules match.
 */
#include "AppLogging.h"

Q_LOGGING_CATEGORY(commonLog, "com.tarv-software.pelorax.common")
Q_LOGGING_CATEGORY(editorLog, "com.tarv-software.pelorax.editor")
