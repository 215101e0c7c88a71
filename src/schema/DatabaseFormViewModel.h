#pragma once

#include "DatabaseFormMode.h"

#include "database_service/ConnectionConfiguration.h"
#include "database_service/DatabaseConfiguration.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

// The values of a connection form and whether it may be submitted. The name
// is kept exactly as typed. `formIsValid` is brought up to date inside every
// assignment of the name or the file: the name, trimmed, needs at least
// three characters as the user sees them; in add mode the file must be a
// file URL of an empty file or of a SQLite database (read once per
// assignment of the file). A file assigned while the name is empty names
// the connection after the file. Reads and writes nothing else; GUI thread.
class DatabaseFormViewModel : public QObject
{
    Q_OBJECT

public:
    explicit DatabaseFormViewModel(DatabaseFormMode mode, QObject *parent = nullptr);

    [[nodiscard]] DatabaseFormMode mode() const noexcept { return m_mode; }

    [[nodiscard]] const QString &name() const noexcept { return m_name; }
    void setName(const QString &name);

    [[nodiscard]] const std::optional<QUrl> &selectedFile() const noexcept { return m_selectedFile; }
    void setSelectedFile(const std::optional<QUrl> &file);

    [[nodiscard]] const DatabaseConfiguration &databaseConfig() const noexcept { return m_databaseConfig; }
    void setDatabaseConfig(const DatabaseConfiguration &config);

    [[nodiscard]] const ConnectionConfiguration &connectionConfig() const noexcept { return m_connectionConfig; }
    void setConnectionConfig(const ConnectionConfiguration &config);

    [[nodiscard]] bool formIsValid() const noexcept { return m_formIsValid; }

    // The validity rules, on their own.
    [[nodiscard]] static bool nameIsValid(const QString &name);
    [[nodiscard]] static bool fileIsValid(const std::optional<QUrl> &file);
    // "File <name> does not appear to be a SQLite database file"
    [[nodiscard]] static QString notASQLiteFileMessage(const QUrl &file);

signals:
    void nameChanged();
    void selectedFileChanged();
    void databaseConfigChanged();
    void connectionConfigChanged();
    void formIsValidChanged();

private:
    void updateValidity();

    DatabaseFormMode m_mode;
    QString m_name;
    std::optional<QUrl> m_selectedFile;
    DatabaseConfiguration m_databaseConfig;
    ConnectionConfiguration m_connectionConfig;
    bool m_nameValid = false;
    bool m_fileValid = false;
    bool m_formIsValid = false;
};
