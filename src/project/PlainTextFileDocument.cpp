/*
 * Loads a whole file as UTF-8 text and saves text through a QSaveFile, which replaces the target
 * only once the commit succeeds.
 */
#include "PlainTextFileDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QStringList PlainTextFileDocument::readableContentTypes()
{
    return {QStringLiteral("text/plain")};
}

QStringList PlainTextFileDocument::writableContentTypes()
{
    return readableContentTypes();
}

PlainTextFileDocument PlainTextFileDocument::read(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    // Opened without QIODevice::Text, so line ends arrive as they are stored.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // QString::fromUtf8 replaces each invalid sequence with U+FFFD.
    return {QString::fromUtf8(file.readAll())};
}

QByteArray PlainTextFileDocument::fileContents() const
{
    return text.toUtf8();
}

std::optional<QString> PlainTextFileDocument::write(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = fileContents();
    if (file.write(bytes) != bytes.size()) {
        // After this nothing can be committed, so an existing file at the path keeps its contents.
        file.cancelWriting();
        return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
