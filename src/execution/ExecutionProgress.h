#pragma once

#include <QMetaType>
#include <QString>

// The progress of a workbench's current run.
enum class ExecutionProgress {
    running,  // started and not finished
    stopping, // the user asked to stop; the service has not answered yet
    stopped,  // no run under way
};

// "running", "stopping" or "stopped".
[[nodiscard]] QString executionProgressName(ExecutionProgress progress);

Q_DECLARE_METATYPE(ExecutionProgress)
