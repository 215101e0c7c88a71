#pragma once

#include "database_service/NotificationObserver.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class Database;
class DatabaseServiceRegistry;

// What one row of the database list says about its database: whether its
// service opens and passes the connection check, whether the connection is
// read-only, and the file's size. It loads when made, again when the
// database's connection settings change ("DatabaseContextChanged"), and
// reads the size again once the registry has refreshed its file record
// after "DatabaseSizeMightHaveChanged" (reading on the notification itself
// could see the old record). Notifications for other databases change
// nothing. The file itself is watched: a file deleted or moved away while
// open is no longer set up correctly, and one put back is checked again.
// No widgets; GUI thread.
class DatabaseRowStatus : public QObject
{
    Q_OBJECT

public:
    enum class ReadOnlyStatus { readOnly = 0, readWrite = 1, unknown = 2 };

    DatabaseRowStatus(std::shared_ptr<Database> database, std::weak_ptr<DatabaseServiceRegistry> registry,
                      QObject *parent = nullptr);
    ~DatabaseRowStatus() override;

    // True until a load finds no service or a failing connection check.
    [[nodiscard]] bool isSetupCorrectly() const noexcept { return m_setupCorrectly; }
    [[nodiscard]] ReadOnlyStatus readOnlyStatus() const noexcept { return m_readOnly; }
    // "Size: " and the formatted size; empty until a file record was read.
    [[nodiscard]] const QString &fileSizeMessage() const noexcept { return m_fileSizeMessage; }

    // The symbol and the tooltip of a status.
    [[nodiscard]] static QString symbolName(ReadOnlyStatus status);
    [[nodiscard]] static QString toolTip(ReadOnlyStatus status);
    // The status of a raw value 0 to 2; nothing for any other.
    [[nodiscard]] static std::optional<ReadOnlyStatus> fromRawValue(int value);

    void load();

signals:
    void setupCorrectlyChanged(bool setupCorrectly);
    void readOnlyStatusChanged(ReadOnlyStatus status);
    void fileSizeMessageChanged(const QString &message);

private:
    void loadFileSize();
    // Watches the folder of the database's file; false when the file is gone.
    bool watchFile();
    void fileMightHaveMoved();
    void setSetupCorrectly(bool setupCorrectly);
    void setReadOnlyStatus(ReadOnlyStatus status);
    [[nodiscard]] bool isOwnDatabase(const QVariantMap &userInfo) const;

    std::weak_ptr<Database> m_database;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    bool m_setupCorrectly = true;
    ReadOnlyStatus m_readOnly = ReadOnlyStatus::unknown;
    QString m_fileSizeMessage;
    quint64 m_generation = 0;
    NotificationObserver m_contextObserver;
    QString m_path;
    QString m_folder;
    std::optional<std::pair<quint64, quint64>> m_fileIdentity;
};
