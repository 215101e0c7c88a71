#include "MimeDetection.h"

#include "MimeSignatureTable.h"

#include <algorithm>

MimeDetection::MimeDetection(QByteArray data)
    : m_data(std::move(data))
{
}

MimeDetection::MimeDetection(const std::vector<std::uint8_t> &bytes)
    : m_data(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()))
{
}

std::optional<MimeType> MimeDetection::detect() const
{
    const qsizetype n = std::min(m_data.size(), sampleCap);
    std::uint8_t sample[sampleCap];
    std::copy_n(reinterpret_cast<const std::uint8_t *>(m_data.constData()), n, sample);
    const MimeType::Sample view(sample, std::size_t(n));
    for (const MimeType &record : mimeSignatureTable()) {
        if (record.accepts(view, m_data))
            return record;
    }
    return std::nullopt;
}

std::optional<MimeType> MimeDetection::detect(const QByteArray &data)
{
    return MimeDetection(data).detect();
}

std::optional<MimeType> MimeDetection::detect(const std::vector<std::uint8_t> &bytes)
{
    return MimeDetection(bytes).detect();
}
