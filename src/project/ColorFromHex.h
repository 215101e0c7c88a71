#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The colour of a hexadecimal colour text: "#" or "0x" (lower-case x), then
// hexadecimal digits read as one signed 64-bit number whose low three bytes
// are red, green and blue; higher bytes are ignored and there is no short
// form ("#fff" is the number FFF). `alpha` is the opacity from 0 to 1.
// Nothing without a prefix, without digits, with a character that is no
// hexadecimal digit, or for a number beyond the signed 64-bit range. Pure;
// any thread.
[[nodiscard]] std::optional<QColor> colorFromHex(const QString &hex, float alpha);
