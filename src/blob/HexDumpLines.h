#pragma once

#include <QByteArray>
#include <QString>

// The lines of a BLOB's hex dump, each made only when asked for, so that a
// view of a large BLOB costs the lines it shows and not the whole dump. It
// shares the BLOB's bytes without copying them. Any thread.
class HexDumpLines
{
public:
    static constexpr qsizetype bytesPerLine = 16;

    explicit HexDumpLines(QByteArray data = {});

    [[nodiscard]] qsizetype lineCount() const;
    // The line without its line feed; nothing past the last line.
    [[nodiscard]] QString line(qsizetype index) const;
    // Lines [first, first + count) as the dump writes them, line feeds
    // included; clipped to the lines there are.
    [[nodiscard]] QByteArray text(qsizetype first, qsizetype count) const;
    [[nodiscard]] const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};
