#include "BlobRawFileFormat.h"

BlobRawFileFormat BlobRawFileFormat::forMime(const std::optional<MimeType> &mime)
{
    const QString binaryLabel = QStringLiteral("Binary file");
    const QString data = QStringLiteral("application/octet-stream");
    if (!mime)
        return {binaryLabel, data, QStringLiteral("blob.bin")};
    const QString name = QStringLiteral("blob.") + mime->ext;
    switch (mime->type) {
    case FileType::bmp:
        return {QStringLiteral("Image (bmp) file"), QStringLiteral("image/bmp"), name};
    case FileType::gif:
        return {QStringLiteral("Image (gif) file"), QStringLiteral("image/gif"), name};
    case FileType::jpg:
        return {QStringLiteral("Image (jpeg) file"), QStringLiteral("image/jpeg"), name};
    case FileType::pdf:
        return {QStringLiteral("PDF file"), QStringLiteral("application/pdf"), name};
    case FileType::png:
        return {QStringLiteral("Image (png) file"), QStringLiteral("image/png"), name};
    case FileType::heic:
        return {QStringLiteral("Image (heic) file"), QStringLiteral("image/heic"), name};
    default:
        break;
    }
    if (mime->mime.startsWith(QLatin1String("image/")))
        return {QStringLiteral("Image file"), QStringLiteral("image/*"), name};
    return {binaryLabel, data, name};
}
