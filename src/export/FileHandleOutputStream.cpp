/*
 * Turns text into bytes for an open device and remembers the first write that falls short. Both
 * write paths end in writeBytes, which does nothing once m_error is set; fail words the error for
 * it and for flush.
 */
#include "FileHandleOutputStream.h"

#include <QFileDevice>
#include <QIODevice>
#include <QStringEncoder>

FileHandleOutputStream::FileHandleOutputStream(QIODevice *fileHandle, QStringConverter::Encoding encoding)
    : m_fileHandle(fileHandle), m_encoding(encoding)
{
}

void FileHandleOutputStream::write(QStringView text)
{
    QStringEncoder encoder(m_encoding);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return;
    writeBytes(bytes.constData(), bytes.size());
}

void FileHandleOutputStream::writeUtf8(std::string_view utf8)
{
    // UTF-8 input for a UTF-8 stream goes out byte for byte; any other encoding takes the detour
    // through UTF-16.
    if (m_encoding == QStringConverter::Utf8)
        writeBytes(utf8.data(), qsizetype(utf8.size()));
    else
        write(decodeUtf8(utf8));
}

void FileHandleOutputStream::flush()
{
    // Null for a device that is not a file, which makes flush a no-op there.
    auto *file = qobject_cast<QFileDevice *>(m_fileHandle);
    if (!m_error && file && file->isOpen() && !file->flush())
        fail();
}

void FileHandleOutputStream::writeBytes(const char *data, qsizetype size)
{
    if (size == 0 || m_error)
        return;
    if (m_fileHandle->write(data, size) != size)
        fail();
}

void FileHandleOutputStream::fail()
{
    QString reason = m_fileHandle->errorString();
    // QIODevice answers "Unknown error" when it has no reason of its own, so a fixed sentence
    // replaces it.
    if (!m_fileHandle->isOpen() || reason.isEmpty() || reason == QStringLiteral("Unknown error"))
        reason = m_fileHandle->isOpen() ? QStringLiteral("The data could not be written.")
                                        : QStringLiteral("The file is not open for writing.");
    m_error = reason;
}
