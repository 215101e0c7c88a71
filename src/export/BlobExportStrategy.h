#pragma once

// How an export writes a field that carries BLOB bytes.
enum class BlobExportStrategy {
    skip,          // the empty text
    base64,        // the bytes in Base64
    sqliteLiteral, // x'00ab10': two lower-case hex digits a byte
};
