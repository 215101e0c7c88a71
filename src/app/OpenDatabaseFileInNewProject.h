#pragma once

#include <QUrl>

class DocumentController;
class ProjectWindow;

// Opens the database file at `url` in a new, untitled project of its own:
// one database named after the file ("unknown.sqlite" when the URL has no
// file name), with a new id, the default connection settings and no editor
// tabs. The new document is marked edited, since it exists nowhere yet.
// Returns its window. Throws OpenSQLiteFileActionError (invalidFile) when the
// file is not a SQLite database; nothing opens then. GUI thread.
ProjectWindow *openDatabaseFileInNewProject(DocumentController &controller, const QUrl &url);
