/*
 * Holds what is needed to open a project's database, works out the path to open and converts
 * itself to and from JSON. Reading checks the required fields and nested configurations before
 * creating the shared object, so a failure never yields a half-filled one. The stored file URL
 * stays as it was given; the path for a sandbox document is computed anew on each call.
 */
#include "DatabaseContext.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

DatabaseContext::DatabaseContext(QUrl filepath, QString name, DatabaseID id, ConnectionConfiguration connectionConfig,
                                 DatabaseConfiguration databaseConfig, FileMode mode)
    : filepath_(std::move(filepath))
    , name_(std::move(name))
    , id_(id)
    , connectionConfig_(connectionConfig)
    , databaseConfig_(databaseConfig)
    , mode_(mode)
{
    // A security-scoped bookmark carries no bytes on this platform: access to
    // a path is always granted, so there is nothing to record.
}

std::optional<QUrl> DatabaseContext::fileURL() const
{
    // A URL of another scheme or without a path has no local file to open, whatever the mode.
    if (!filepath_.isLocalFile() || filepath_.toLocalFile().isEmpty())
        return std::nullopt;
    if (mode_ == FileMode::requiresSecurityScope)
        return filepath_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Only the last path component counts here: a stored /old/place/shop.sqlite becomes
    // shop.sqlite in the current user's Documents folder, so the entry still resolves when that
    // folder has moved.
    const QString fileName = QFileInfo(filepath_.toLocalFile()).fileName();
    return QUrl::fromLocalFile(QDir(documents).filePath(fileName));
}

QJsonObject DatabaseContext::toJson() const
{
    // The URL is written fully percent-encoded, so that the strict parse in fromJson accepts names
    // with spaces or other special characters.
    QJsonObject json{
        {QStringLiteral("filepath"), filepath_.toString(QUrl::FullyEncoded)},
        {QStringLiteral("name"), name_},
        {QStringLiteral("id"), id_.toJson()},
        {QStringLiteral("connectionConfig"), connectionConfig_.toJson()},
        {QStringLiteral("databaseConfig"), databaseConfig_.toJson()},
        {QStringLiteral("mode"), fileModeToJson(mode_)},
    };
    if (bookmarkData_)
        json.insert(QStringLiteral("bookmarkData"), QString::fromLatin1(bookmarkData_->toBase64()));
    return json;
}

std::shared_ptr<DatabaseContext> DatabaseContext::fromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return nullptr;
    const QJsonObject object = json.toObject();
    const QJsonValue path = object.value(QStringLiteral("filepath"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    if (!path.isString() || !name.isString())
        return nullptr;
    // StrictMode refuses malformed text instead of repairing it, so a damaged path is rejected
    // rather than turned into a different one.
    const QUrl url(path.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return nullptr;
    const auto id = DatabaseID::fromJson(object.value(QStringLiteral("id")));
    const auto connection = ConnectionConfiguration::fromJson(object.value(QStringLiteral("connectionConfig")));
    const auto database = DatabaseConfiguration::fromJson(object.value(QStringLiteral("databaseConfig")));
    const auto mode = fileModeFromJson(object.value(QStringLiteral("mode")));
    if (!id || !connection || !database || !mode)
        return nullptr;

    // A bookmark is optional: an absent key or JSON null leaves it empty, a string must decode,
    // and any other type rejects the object.
    std::optional<QByteArray> bookmark;
    const QJsonValue bookmarkValue = object.value(QStringLiteral("bookmarkData"));
    if (bookmarkValue.isString()) {
        // Aborting on errors matters because the lenient decoder skips invalid characters, and
        // toJson would then write back altered bytes.
        auto decoded = QByteArray::fromBase64Encoding(bookmarkValue.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return nullptr;
        bookmark = *decoded;
    } else if (!bookmarkValue.isUndefined() && !bookmarkValue.isNull()) {
        return nullptr;
    }

    auto context = std::make_shared<DatabaseContext>(url, name.toString(), *id, *connection, *database, *mode);
    // The constructor takes no bookmark, so the stored bytes are put in afterwards, before the
    // object is handed out.
    context->bookmarkData_ = std::move(bookmark);
    return context;
}
