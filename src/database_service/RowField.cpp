/*
 * Builds single cells, turns them into display text and compares them. Each factory sets the type
 * together with its payload, and every reader switches on that type before touching the number
 * union or the bytes. The static text helpers work on raw values, so RowFieldView produces the
 * same text without building a RowField.
 */
#include "RowField.h"

#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <string_view>

RowField RowField::integer(std::int64_t value)
{
    // The type must match the union member written, as later reads choose the member by it.
    RowField field;
    field.type_ = RowFieldType::int_;
    field.number_.integer = value;
    return field;
}

RowField RowField::real(double value)
{
    RowField field;
    field.type_ = RowFieldType::double_;
    field.number_.real = value;
    return field;
}

RowField RowField::text(QByteArray utf8)
{
    RowField field;
    field.type_ = RowFieldType::string;
    field.bytes_ = std::move(utf8);
    return field;
}

RowField RowField::blob(QByteArray bytes)
{
    RowField field;
    field.type_ = RowFieldType::blob;
    field.bytes_ = std::move(bytes);
    return field;
}

RowField RowField::null()
{
    // A default-constructed field already has the null type.
    return RowField();
}

QString RowField::realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Plain notation covers zero and magnitudes from 0.0001 up to but not including 1e16; others
    // get an exponent, so 1e16 itself shows as "1e+16".
    const bool fixed = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e16);
    // Without a precision argument, to_chars gives the shortest digits that read back to the same
    // double.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            fixed ? std::chars_format::fixed : std::chars_format::scientific);
    if (error != std::errc())
        return QString::number(value, 'g', 17);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    QString result = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    // Whole numbers come out bare: 3.0 gives "3" and becomes "3.0", which keeps it distinct from
    // the integer 3.
    if (fixed && text.find('.') == std::string_view::npos)
        result += QStringLiteral(".0");
    return result;
}

QString RowField::decodedText(const char *utf8, std::int64_t size)
{
    const QByteArrayView bytes(utf8, static_cast<qsizetype>(size));
    // QString::fromUtf8 drops a leading byte-order mark, which in a stored
    // value is a character of the text.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    // This flag makes the decoder pass the mark through as a character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString RowField::blobLabel(std::int64_t size)
{
    return QStringLiteral("BLOB [%1 %2]").arg(size).arg(size == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
}

QString RowField::value() const
{
    switch (type_) {
    case RowFieldType::int_:
        return QString::number(number_.integer);
    case RowFieldType::double_:
        return realText(number_.real);
    case RowFieldType::string:
        return decodedText(bytes_.constData(), bytes_.size());
    case RowFieldType::blob:
        return blobLabel(bytes_.size());
    case RowFieldType::null:
        return QStringLiteral("NULL");
    }
    return {};
}

std::optional<QByteArray> RowField::binary() const
{
    // An empty BLOB still gives a present, empty array, so callers can tell it from a cell of
    // another type.
    if (type_ != RowFieldType::blob)
        return std::nullopt;
    return bytes_;
}

std::int64_t RowField::countedSize() const noexcept
{
    switch (type_) {
    case RowFieldType::int_:
    case RowFieldType::double_:
        return 8;
    case RowFieldType::string:
    case RowFieldType::blob:
        // Stored bytes count, not characters: "é" in UTF-8 counts 2.
        return bytes_.size();
    case RowFieldType::null:
        return 0;
    }
    return 0;
}

bool operator==(const RowField &a, const RowField &b)
{
    // Types are not converted: integer 1 differs from real 1.0, and a text differs from a BLOB
    // with the same bytes.
    if (a.type_ != b.type_)
        return false;
    switch (a.type_) {
    case RowFieldType::int_:
        return a.number_.integer == b.number_.integer;
    case RowFieldType::double_:
        // NaN compares unequal to itself, so the extra test lets a NaN cell equal its own copy.
        return a.number_.real == b.number_.real || (std::isnan(a.number_.real) && std::isnan(b.number_.real));
    case RowFieldType::string:
    case RowFieldType::blob:
        return a.bytes_ == b.bytes_;
    case RowFieldType::null:
        return true;
    }
    return false;
}
