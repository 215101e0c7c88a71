#include "ExportActions.h"

#include "ExportError.h"
#include "ExportTexts.h"
#include "FileHandleOutputStream.h"
#include "StringOutputStream.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

namespace ExportActions {

ExportAction fileExportAction(QueryResultSnapshot result, QUrl url)
{
    return [result = std::move(result), url = std::move(url)](const QueryResultExport &writer,
                                                              const QueryResultExport::Progress &progress,
                                                              const ExportTask &task) {
        if (!url.isLocalFile())
            throw ExportError::invalidFileURL();
        QSaveFile file(url.toLocalFile());
        // The new content goes into a temporary file beside the target,
        // which then replaces it. In a folder the user may not write, where
        // no temporary file can be made, a writable file is written in place
        // instead (a failed export then leaves it incomplete).
        file.setDirectWriteFallback(true);
        if (!file.open(QIODevice::WriteOnly))
            throw ExportError::fileError(file.errorString());
        FileHandleOutputStream stream(&file, QStringConverter::Utf8);
        writer.exportInto(result, stream, task, progress);
        ExportActionResult outcome;
        outcome.hideProgressLater = true;
        if (task.isCancelled()) {
            // Dropping the unfinished file leaves the old one in place
            // (written in place, it keeps what was written).
            file.cancelWriting();
            outcome.cancelled = true;
            outcome.message = Message(ExportTexts::exportCancelled);
            return outcome;
        }
        if (!file.commit())
            throw ExportError::fileError(file.errorString());
        outcome.message = Message(ExportTexts::exportedToFile + QFileInfo(url.toLocalFile()).fileName());
        return outcome;
    };
}

ExportAction clipboardExportAction(QueryResultSnapshot result)
{
    return [result = std::move(result)](const QueryResultExport &writer, const QueryResultExport::Progress &progress,
                                         const ExportTask &task) {
        StringOutputStream stream;
        writer.exportInto(result, stream, task, progress);
        ExportActionResult outcome;
        if (task.isCancelled()) {
            outcome.cancelled = true;
            outcome.message = Message(ExportTexts::exportCancelled);
            return outcome;
        }
        outcome.message = Message(ExportTexts::copiedToClipboard);
        outcome.finishOnGuiThread = [text = stream.takeText()] {
            QClipboard *clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setText(text);
        };
        return outcome;
    };
}

} // namespace ExportActions
