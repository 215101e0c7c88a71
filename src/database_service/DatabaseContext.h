#pragma once

#include "ConnectionConfiguration.h"
#include "DatabaseConfiguration.h"
#include "DatabaseID.h"
#include "FileMode.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

// How to open one database of a project: file, display name, identity,
// configurations, file mode and the bookmark bytes kept for the file.
// A shared object (held through std::shared_ptr); used on the GUI thread.
//
// JSON keys in order: "filepath" (the file URL's text), "name", "id",
// "connectionConfig", "databaseConfig", "mode", "bookmarkData" (Base64,
// omitted when there is none). Bookmark bytes read from a stored project are
// kept unchanged and written back.
class DatabaseContext {
public:
    // Never fails. With requiresSecurityScope it records a bookmark of the
    // file; on this platform a bookmark holds no data, so bookmarkData stays
    // empty.
    DatabaseContext(QUrl filepath, QString name, DatabaseID id, ConnectionConfiguration connectionConfig,
                    DatabaseConfiguration databaseConfig, FileMode mode);

    [[nodiscard]] const QUrl &filepath() const noexcept { return filepath_; }
    [[nodiscard]] const QString &name() const noexcept { return name_; }
    void setName(QString name) { name_ = std::move(name); }
    [[nodiscard]] const DatabaseID &id() const noexcept { return id_; }
    [[nodiscard]] const ConnectionConfiguration &connectionConfig() const noexcept { return connectionConfig_; }
    [[nodiscard]] const DatabaseConfiguration &databaseConfig() const noexcept { return databaseConfig_; }
    [[nodiscard]] FileMode mode() const noexcept { return mode_; }
    [[nodiscard]] const std::optional<QByteArray> &bookmarkData() const noexcept { return bookmarkData_; }

    // The file to open: the stored filepath for requiresSecurityScope; for
    // sandboxDocument the file of the same name in the user's Documents
    // folder. Absent only when no local path is stored.
    [[nodiscard]] std::optional<QUrl> fileURL() const;
    [[nodiscard]] std::optional<QUrl> resolvedURL() const { return fileURL(); }

    [[nodiscard]] QJsonObject toJson() const;
    // Null when a required key is missing or malformed.
    [[nodiscard]] static std::shared_ptr<DatabaseContext> fromJson(const QJsonValue &json);

private:
    QUrl filepath_;
    QString name_;
    DatabaseID id_;
    ConnectionConfiguration connectionConfig_;
    DatabaseConfiguration databaseConfig_;
    FileMode mode_;
    std::optional<QByteArray> bookmarkData_;
};
