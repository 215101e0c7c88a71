#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

// Base64 of RFC 4648 with the standard alphabet, padded with "=", without
// line breaks; empty bytes give the empty text. Pure; any thread.
[[nodiscard]] QString base64Encode(const QByteArray &bytes);

// Appends the Base64 of `size` bytes at `data` to `out`.
void appendBase64(std::string &out, const char *data, std::size_t size);
