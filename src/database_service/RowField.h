#pragma once

#include "RowFieldType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// One cell of a result row, as read from SQLite. An immutable value; the
// display text is made when asked for, so reading rows costs no formatting.
class RowField {
public:
    RowField() = default;

    [[nodiscard]] static RowField integer(std::int64_t value);
    [[nodiscard]] static RowField real(double value);
    // `utf8` as SQLite stored it; invalid bytes show as U+FFFD.
    [[nodiscard]] static RowField text(QByteArray utf8);
    [[nodiscard]] static RowField blob(QByteArray bytes);
    [[nodiscard]] static RowField null();

    [[nodiscard]] RowFieldType type() const noexcept { return type_; }
    // The display text: an integer's decimal digits; a real's shortest text
    // that reads back to the same number, always with a fraction or an
    // exponent ("1.0", "0.1", "1e-05"); the text itself; "NULL"; for a BLOB
    // "BLOB [<n> byte]" or "BLOB [<n> bytes]".
    [[nodiscard]] QString value() const;
    // The bytes of a BLOB; absent for every other type.
    [[nodiscard]] std::optional<QByteArray> binary() const;

    [[nodiscard]] std::int64_t integerValue() const noexcept { return type_ == RowFieldType::int_ ? number_.integer : 0; }
    [[nodiscard]] double realValue() const noexcept { return type_ == RowFieldType::double_ ? number_.real : 0.0; }
    // The UTF-8 of a text cell or the bytes of a BLOB; empty otherwise.
    [[nodiscard]] const QByteArray &bytes() const noexcept { return bytes_; }

    // The bytes this cell counts against a result's memory budget: 8 for
    // numbers, the byte length of texts and BLOBs, 0 for NULL.
    [[nodiscard]] std::int64_t countedSize() const noexcept;

    // The display text of a real, as `value` gives it.
    [[nodiscard]] static QString realText(double value);
    // The display text of `size` bytes of UTF-8 text: invalid bytes as
    // U+FFFD, a leading U+FEFF kept as the character it is.
    [[nodiscard]] static QString decodedText(const char *utf8, std::int64_t size);
    // "BLOB [<n> byte]" or "BLOB [<n> bytes]".
    [[nodiscard]] static QString blobLabel(std::int64_t size);

    friend bool operator==(const RowField &a, const RowField &b);

private:
    RowFieldType type_ = RowFieldType::null;
    union {
        std::int64_t integer;
        double real;
    } number_{0};
    QByteArray bytes_;
};
