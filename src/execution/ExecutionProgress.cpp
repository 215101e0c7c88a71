/*
 * Maps a progress value to its fixed name; values outside the enumerators fall through to the same
 * return as stopped.
 */
#include "ExecutionProgress.h"

QString executionProgressName(ExecutionProgress progress)
{
    switch (progress) {
    case ExecutionProgress::running:
        return QStringLiteral("running");
    case ExecutionProgress::stopping:
        return QStringLiteral("stopping");
    case ExecutionProgress::stopped:
        break;
    }
    return QStringLiteral("stopped");
}
