#pragma once

#include <QLoggingCategory>

// The application's own log categories. File paths and SQL text go to debug
// level only.
Q_DECLARE_LOGGING_CATEGORY(commonLog)
Q_DECLARE_LOGGING_CATEGORY(editorLog)
