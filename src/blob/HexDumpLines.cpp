#include "HexDumpLines.h"

#include "HexDump.h"

#include <algorithm>

HexDumpLines::HexDumpLines(QByteArray data)
    : m_data(std::move(data))
{
}

qsizetype HexDumpLines::lineCount() const
{
    return (m_data.size() + bytesPerLine - 1) / bytesPerLine;
}

QString HexDumpLines::line(qsizetype index) const
{
    QByteArray bytes = text(index, 1);
    bytes.chop(1);
    return QString::fromLatin1(bytes);
}

QByteArray HexDumpLines::text(qsizetype first, qsizetype count) const
{
    first = std::clamp<qsizetype>(first, 0, lineCount());
    count = std::clamp<qsizetype>(count, 0, lineCount() - first);
    const qsizetype start = first * bytesPerLine;
    const qsizetype byteCount = std::min(count * bytesPerLine, m_data.size() - start);
    QByteArray out(hexDumpLength(byteCount), Qt::Uninitialized);
    writeHexDumpLines(m_data.constData() + start, byteCount, out.data());
    return out;
}
