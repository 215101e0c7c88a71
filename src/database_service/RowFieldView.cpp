/*
 * Formats a cell straight from the bytes it points to, and copies it into a RowField when it must
 * outlive them. The text rules are RowField's own, so both show a cell alike.
 */
#include "RowFieldView.h"

#include "RowField.h"

#include <QByteArray>

#include <algorithm>

namespace {

// A text's display cut at `maximumBytes`, moved back to the start of the
// UTF-8 sequence it would split.
std::int64_t utf8PrefixLength(const char *data, std::int64_t size, std::int64_t maximumBytes)
{
    // Past this check data[end] below stays inside the text.
    if (maximumBytes >= size)
        return size;
    std::int64_t end = std::max<std::int64_t>(0, maximumBytes);
    // Bytes of the form 10xxxxxx continue a character. "é" is 0xC3 0xA9, so a limit of 1 lands on
    // 0xA9 and backs up to 0.
    while (end > 0 && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

} // namespace

QString RowFieldView::value() const
{
    return valuePrefix(size_);
}

QString RowFieldView::valuePrefix(std::int64_t maximumBytes) const
{
    switch (type_) {
    case RowFieldType::int_:
        return QString::number(number_.integer);
    case RowFieldType::double_:
        return RowField::realText(number_.real);
    case RowFieldType::string:
        return RowField::decodedText(data_, utf8PrefixLength(data_, size_, maximumBytes));
    case RowFieldType::blob:
        // The limit applies to texts alone; the label gives the BLOB's full size.
        return RowField::blobLabel(size_);
    case RowFieldType::null:
        return QStringLiteral("NULL");
    }
    return {};
}

RowField RowFieldView::toField() const
{
    switch (type_) {
    case RowFieldType::int_:
        return RowField::integer(number_.integer);
    case RowFieldType::double_:
        return RowField::real(number_.real);
    case RowFieldType::string:
        // This QByteArray constructor makes a deep copy, so the field does not depend on the
        // snapshot.
        return RowField::text(QByteArray(data_, static_cast<qsizetype>(size_)));
    case RowFieldType::blob:
        return RowField::blob(QByteArray(data_, static_cast<qsizetype>(size_)));
    case RowFieldType::null:
        return RowField::null();
    }
    return {};
}
