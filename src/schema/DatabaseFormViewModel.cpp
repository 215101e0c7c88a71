/*
 * Keeps a connection form's values and recomputes its validity as they change. The setters of name
 * and file each store their own verdict, and updateValidity() combines the two by mode, so typing
 * a name never reads the file again.
 */
#include "DatabaseFormViewModel.h"

#include "database_service/DefaultDatabaseFileService.h"

#include <QTextBoundaryFinder>

DatabaseFormViewModel::DatabaseFormViewModel(DatabaseFormMode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
{
}

void DatabaseFormViewModel::setName(const QString &name)
{
    m_name = name;
    m_nameValid = nameIsValid(m_name);
    emit nameChanged();
    updateValidity();
}

void DatabaseFormViewModel::setSelectedFile(const std::optional<QUrl> &file)
{
    m_fileValid = fileIsValid(file);
    m_selectedFile = file;
    emit selectedFileChanged();
    updateValidity();
    // Runs after the file's own signals; setName() then updates the validity a second time, now
    // with the name.
    if (m_name.isEmpty() && m_selectedFile)
        setName(m_selectedFile->fileName());
}

void DatabaseFormViewModel::setDatabaseConfig(const DatabaseConfiguration &config)
{
    m_databaseConfig = config;
    emit databaseConfigChanged();
}

void DatabaseFormViewModel::setConnectionConfig(const ConnectionConfiguration &config)
{
    m_connectionConfig = config;
    emit connectionConfigChanged();
}

bool DatabaseFormViewModel::nameIsValid(const QString &name)
{
    const QString trimmed = name.trimmed();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    // Each boundary found ends one grapheme: "ab" gives 2 and fails, "abc" gives 3 and passes.
    // Counting stops at three, however long the name is.
    while (graphemes.toNextBoundary() != -1 && count <= 2)
        ++count;
    return count > 2;
}

bool DatabaseFormViewModel::fileIsValid(const std::optional<QUrl> &file)
{
    return file && file->isLocalFile() && DefaultDatabaseFileService::isValidSQLiteFile(*file);
}

QString DatabaseFormViewModel::notASQLiteFileMessage(const QUrl &file)
{
    return tr("File ") + file.fileName() + tr(" does not appear to be a SQLite database file");
}

void DatabaseFormViewModel::updateValidity()
{
    const bool valid = m_mode == DatabaseFormMode::add ? m_nameValid && m_fileValid : m_nameValid;
    m_formIsValid = valid;
    // Emitted even when the verdict stays the same, so a listener must not take it for a flip.
    emit formIsValidChanged();
}
