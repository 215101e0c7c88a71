#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

// Something text is appended to, one piece per write, nothing added between
// pieces: a file (FileHandleOutputStream) or a string (StringOutputStream).
// Used from one thread at a time.
class TextOutputStream
{
public:
    virtual ~TextOutputStream() = default;

    virtual void write(QStringView text) = 0;
    // The same for text given as UTF-8, which the writers produce; a stream
    // that stores UTF-8 takes it without converting. The default decodes it
    // (a byte-order mark is kept as a character) and calls write().
    virtual void writeUtf8(std::string_view utf8);
    // Hands on whatever the stream holds back. Nothing by default.
    virtual void flush() {}
    // The first failed write, as the system words it; absent while every
    // write succeeded. Writes have no error result of their own, so the
    // owner asks here when it is done.
    [[nodiscard]] virtual std::optional<QString> error() const { return std::nullopt; }

    // `utf8` as text, every byte sequence decoded, a leading byte-order mark
    // included.
    [[nodiscard]] static QString decodeUtf8(std::string_view utf8);
};
