#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <variant>

// Reads a whole file of SQL text for an import: UTF-8, a leading byte-order
// mark dropped, at most `maximumSize` bytes. Only a regular file is read (a
// FIFO or a device is refused without waiting on it), and it is read to its
// end whatever size it reports (a file under /proc reports none). Blocking;
// call it off the GUI thread, in slices, between which `stopRequested` is
// asked. Any thread.
class SqlFileReader
{
public:
    // Why a file was not read; `message` is the text shown to the user.
    struct Error
    {
        QString message;
    };
    // The file's UTF-8 text, read once and shared from then on.
    using Text = std::shared_ptr<const std::string>;
    using Outcome = std::variant<Text, Error>;

    static constexpr qint64 maximumSize = qint64(1) << 30;

    [[nodiscard]] static Outcome read(const QString &path, qint64 limit = maximumSize,
                                      const std::function<bool()> &stopRequested = {});
};
