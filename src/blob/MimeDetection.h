#pragma once

#include "MimeType.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

// Names the kind of file a BLOB holds from its magic bytes. Detection looks
// at no more than the first 262 bytes (4100 for the Matroska and WebM
// records once their magic matched), so it costs the same for any size of
// BLOB. Holds the BLOB shared, without copying it; any thread.
class MimeDetection
{
public:
    static constexpr qsizetype sampleCap = 262;

    explicit MimeDetection(QByteArray data);
    explicit MimeDetection(const std::vector<std::uint8_t> &bytes);

    // The first record of mimeSignatureTable() that accepts, or nothing.
    [[nodiscard]] std::optional<MimeType> detect() const;

    [[nodiscard]] static std::optional<MimeType> detect(const QByteArray &data);
    [[nodiscard]] static std::optional<MimeType> detect(const std::vector<std::uint8_t> &bytes);

private:
    QByteArray m_data;
};
