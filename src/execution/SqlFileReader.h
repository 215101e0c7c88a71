#pragma once

#include <QString>

#include <variant>

// Reads a whole file of SQL text for an import: UTF-8, a leading byte-order
// mark dropped, at most `maximumSize` bytes. Blocking; call it off the GUI
// thread. Any thread.
class SqlFileReader
{
public:
    // Why a file was not read; `message` is the text shown to the user.
    struct Error
    {
        QString message;
    };
    using Outcome = std::variant<QString, Error>;

    static constexpr qint64 maximumSize = qint64(1) << 30;

    [[nodiscard]] static Outcome read(const QString &path, qint64 limit = maximumSize);
};
