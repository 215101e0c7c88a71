/*
 * Opens a local file, lets the concrete writer's exportInto fill it as UTF-8, and closes it.
 */
#include "QueryResultExport.h"

#include "ExportError.h"
#include "FileHandleOutputStream.h"

#include <QFile>
#include <QUrl>

void QueryResultExport::exportTo(const QueryResultSnapshot &result, const QUrl &url, const ExportTask &task,
                                 const Progress &progress) const
{
    if (!url.isLocalFile())
        throw ExportError::invalidFileURL();
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ExportError::fileError(file.errorString());
    // Borrows the file, so it is declared after it and destroyed before it; if exportInto throws,
    // QFile's destructor closes the file.
    FileHandleOutputStream stream(&file, QStringConverter::Utf8);
    exportInto(result, stream, task, progress);
    // exportInto flushed and checked every byte; what close adds cannot fail.
    file.close();
}
