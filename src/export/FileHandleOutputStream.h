#pragma once

#include "TextOutputStream.h"

#include <QStringConverter>

#include <optional>

class QIODevice;

// A text stream over an open device (a file), converting each piece to
// bytes in `encoding` and writing them at the device's position. The stream
// neither opens nor closes the device; whoever opened it closes it.
//
// A piece the encoding cannot represent whole is dropped without a trace. A
// failed write (a full disk, a closed device) is kept as error(); later
// pieces are dropped, so the owner reports the first failure when it ends.
class FileHandleOutputStream final : public TextOutputStream
{
public:
    FileHandleOutputStream(QIODevice *fileHandle, QStringConverter::Encoding encoding);

    void write(QStringView text) override;
    void writeUtf8(std::string_view utf8) override;
    // Pushes a file's buffered bytes to the system, so a failure shows now.
    void flush() override;
    [[nodiscard]] std::optional<QString> error() const override { return m_error; }

    [[nodiscard]] QIODevice *fileHandle() const noexcept { return m_fileHandle; }
    [[nodiscard]] QStringConverter::Encoding encoding() const noexcept { return m_encoding; }

private:
    void writeBytes(const char *data, qsizetype size);
    void fail();

    QIODevice *m_fileHandle;
    QStringConverter::Encoding m_encoding;
    std::optional<QString> m_error;
};
