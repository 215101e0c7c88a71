#pragma once

#include "ExportTask.h"
#include "QueryResultExport.h"

#include "project/Message.h"

#include <functional>

// What an export action hands back from the worker: the message to show,
// and what must still happen on the GUI thread before it shows (the
// clipboard is the GUI thread's), skipped should the run be cancelled by
// then.
struct ExportActionResult
{
    Message message;
    std::function<void()> finishOnGuiThread;
    // The progress sheet closes a while after the run ends (file exports).
    bool hideProgressLater = false;
    // The action stopped on the run's cancel and left nothing behind. A
    // cancel that comes after a file was put in place changes nothing: the
    // file is there.
    bool cancelled = false;
};

// The work of one export, run on a worker: given a ready writer, the
// progress relay and the task, it writes (to a file, to a string) and says
// what to show. Throws ExportError (or another std::exception) on failure.
using ExportAction = std::function<ExportActionResult(const QueryResultExport &writer,
                                                      const QueryResultExport::Progress &progress,
                                                      const ExportTask &task)>;
