#pragma once

#include "MimeType.h"

#include <QString>

#include <optional>

// How the raw bytes of a BLOB are offered for saving, chosen from its
// detected type: the label of the choice, the content type of the file (a
// MIME type name; "image/*" for images without a type of their own) and the
// default file name "blob." plus the detected extension ("blob.bin" when
// nothing was detected).
struct BlobRawFileFormat
{
    QString label;
    QString contentType;
    QString defaultFileName;

    [[nodiscard]] static BlobRawFileFormat forMime(const std::optional<MimeType> &mime);
};
