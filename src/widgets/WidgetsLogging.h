#pragma once

#include <QLoggingCategory>

// The reusable controls' log, under the application's identifier.
Q_DECLARE_LOGGING_CATEGORY(widgetsLog)
