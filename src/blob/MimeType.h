#pragma once

#include "FileType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

// One signature record: what a BLOB is when its leading bytes match. The
// test sees the sample (at most the first 262 bytes) and the whole BLOB;
// only the EBML records look at the whole BLOB. Immutable; any thread.
struct MimeType
{
    using Sample = std::span<const std::uint8_t>;
    using Matches = bool (*)(Sample sample, const QByteArray &data);

    QString mime;
    QString ext;
    FileType type;
    // The sample must hold at least this many bytes before `matches` runs.
    qint64 bytesCount;
    Matches matches;

    // The test guarded by the sample length.
    [[nodiscard]] bool accepts(Sample sample, const QByteArray &data) const
    {
        return qint64(sample.size()) >= bytesCount && matches(sample, data);
    }
};
