#pragma once

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// Writes a file whole or not at all: the content goes to a temporary file
// beside the target, which replaces the target only when every write
// succeeded. Any thread; call it off the GUI thread for large content.
class BlobFileSaver
{
public:
    using Write = std::function<bool(QIODevice &device)>;

    // Nothing on success, else the reason the file could not be written.
    [[nodiscard]] static std::optional<QString> save(const QString &path, const Write &write);
};
