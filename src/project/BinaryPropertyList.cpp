/*
 * Converts between QVariant trees and the binary property list format. Reading starts at the
 * trailer at the end of the data, which gives the integer sizes and the place of the offset table,
 * then decodes recursively from the top object by following numbered references. Writing runs the
 * other way: the tree is flattened into a list of encoded objects whose positions serve as
 * reference numbers, then header, objects, offset table and trailer are joined. Both halves must
 * agree on markers, byte order and trailer layout, so a change to one needs its match in the
 * other.
 */
#include "BinaryPropertyList.h"

#include "FileFormatError.h"

#include <QVariantList>
#include <QVariantMap>

#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int trailerSize = 32;
// Bounds the mutual recursion of object() and decode(), which would otherwise let deeply nested
// data exhaust the stack. The top object has depth 0, so depth 128 still passes and 129 fails.
constexpr int maximumDepth = 128;

quint64 readBigEndian(const char *bytes, int count)
{
    quint64 value = 0;
    // The cast to unsigned char matters where char is signed: a byte such as 0x80 would otherwise
    // be sign-extended and overwrite the higher bits. The bytes 01 02 give 258.
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    QVariant parse()
    {
        // At least 40 bytes, header plus trailer, must be present before the trailer is read
        // below.
        if (m_data.size() < 8 + trailerSize)
            throw FileFormatError(FileFormatError::Kind::tooShort, QStringLiteral("binary property list"));
        // Seven characters are compared, so the last version digit is left open.
        if (!m_data.startsWith("bplist0"))
            throw FileFormatError(FileFormatError::Kind::badMagic, QStringLiteral("binary property list"));

        const char *trailer = m_data.constData() + m_data.size() - trailerSize;
        m_offsetSize = static_cast<unsigned char>(trailer[6]);
        m_refSize = static_cast<unsigned char>(trailer[7]);
        const quint64 objectCount = readBigEndian(trailer + 8, 8);
        const quint64 topObject = readBigEndian(trailer + 16, 8);
        const quint64 tableOffset = readBigEndian(trailer + 24, 8);
        const quint64 tableLimit = quint64(m_data.size() - trailerSize);

        // A size of zero would divide by zero in the table check below, and more than 8 bytes
        // would not fit a quint64.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            fail("bad integer sizes");
        // An object takes at least one byte, so a count above the data size is impossible;
        // refusing it here also bounds the vectors allocated below.
        if (objectCount == 0 || objectCount > tableLimit || topObject >= objectCount)
            fail("bad object count");
        // The table must lie between header and trailer with room for its entries: 100 bytes of
        // room with 2-byte offsets hold at most 50 objects.
        if (tableOffset < 8 || tableOffset > tableLimit || (tableLimit - tableOffset) / m_offsetSize < objectCount)
            fail("bad offset table");

        m_offsets.resize(objectCount);
        for (quint64 i = 0; i < objectCount; ++i) {
            const quint64 offset = readBigEndian(m_data.constData() + tableOffset + i * m_offsetSize, m_offsetSize);
            if (offset < 8 || offset >= tableOffset)
                fail("object offset out of range");
            m_offsets[i] = offset;
        }
        // Must be set before object() runs, because bytesAt() measures each access against it.
        m_objectsEnd = tableOffset;
        m_cache.resize(objectCount);
        m_inProgress.assign(objectCount, false);
        return object(topObject, 0);
    }

private:
    [[noreturn]] static void fail(const char *why)
    {
        throw FileFormatError::corrupt(QStringLiteral("binary property list: %1").arg(QLatin1String(why)));
    }

    const char *bytesAt(quint64 offset, quint64 count) const
    {
        // Comparing count with the room left, instead of adding it to offset, avoids a sum that
        // could wrap around and pass the test.
        if (offset > m_objectsEnd || count > m_objectsEnd - offset)
            fail("object runs past its data");
        return m_data.constData() + offset;
    }

    // Reads a length that follows a marker nibble of 0xF as an integer object.
    quint64 length(quint64 &offset, int nibble) const
    {
        if (nibble != 0xF)
            return quint64(nibble);
        const unsigned char marker = static_cast<unsigned char>(*bytesAt(offset, 1));
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3)
            fail("bad length");
        // The low nibble is a power of two: the bytes 11 01 2C mean a 2-byte integer, 300, and
        // offset moves on by 3 to the first byte of content.
        const int size = 1 << (marker & 0x0F);
        const quint64 value = readBigEndian(bytesAt(offset + 1, quint64(size)), size);
        offset += 1 + quint64(size);
        // No object can have more elements than there are bytes. The bound also keeps the callers'
        // products, such as count times reference size, from overflowing.
        if (value > m_objectsEnd)
            fail("bad length");
        return value;
    }

    quint64 reference(quint64 offset) const
    {
        const quint64 ref = readBigEndian(bytesAt(offset, m_refSize), m_refSize);
        // The result indexes m_offsets, m_cache and m_inProgress without further checks, so it has
        // to be validated here.
        if (ref >= m_offsets.size())
            fail("reference out of range");
        return ref;
    }

    QVariant object(quint64 index, int depth)
    {
        // A shared object is decoded at its first use and copied from the cache afterwards, which
        // keeps data with many references to one container from being decoded over and over.
        if (m_cache[index])
            return *m_cache[index];
        if (depth > maximumDepth)
            fail("nesting too deep");
        // Meeting an object whose own decode() is still running means it contains itself, for
        // example array 3 listing reference 3. Finished objects have left this state and may be
        // referenced again.
        if (m_inProgress[index])
            fail("reference cycle");
        m_inProgress[index] = true;
        QVariant value = decode(m_offsets[index], depth);
        m_inProgress[index] = false;
        m_cache[index] = value;
        return value;
    }

    QVariant decode(quint64 offset, int depth)
    {
        // The high nibble selects the type; the low one holds a size or length. The local offset
        // is stepped past the marker, and length() advances it again when the length is stored
        // separately.
        const unsigned char marker = static_cast<unsigned char>(*bytesAt(offset, 1));
        const int high = marker >> 4;
        const int low = marker & 0x0F;
        offset += 1;
        switch (high) {
        case 0x0:
            if (marker == 0x08)
                return false;
            if (marker == 0x09)
                return true;
            if (marker == 0x00 || marker == 0x0F)
                return {};
            fail("unknown marker");
        case 0x1: {
            if (low > 4)
                fail("bad integer size");
            const int size = 1 << low;
            const char *bytes = bytesAt(offset, quint64(size));
            // 16-byte integers keep their low 64 bits; 8-byte ones are signed.
            const quint64 raw = size == 16 ? readBigEndian(bytes + 8, 8) : readBigEndian(bytes, size);
            // Shorter integers are zero-extended, so a single byte FF reads as 255, while eight
            // bytes of FF read as -1.
            return qint64(raw);
        }
        case 0x2:
        case 0x3: {
            // The 0x3 group is accepted only as 0x33, whose low nibble leads to the 8-byte branch.
            // It comes back as a plain double, so write() would store it as a real with marker
            // 0x23.
            if (high == 0x3 && marker != 0x33)
                fail("unknown marker");
            if (low == 2) {
                const quint32 raw = quint32(readBigEndian(bytesAt(offset, 4), 4));
                float value;
                // Copying the bits reinterprets them as a float without breaking the aliasing
                // rules.
                std::memcpy(&value, &raw, sizeof value);
                return double(value);
            }
            if (low == 3) {
                const quint64 raw = readBigEndian(bytesAt(offset, 8), 8);
                double value;
                std::memcpy(&value, &raw, sizeof value);
                return value;
            }
            fail("bad real size");
        }
        case 0x4: {
            const quint64 count = length(offset, low);
            return QByteArray(bytesAt(offset, count), qsizetype(count));
        }
        case 0x5: {
            const quint64 count = length(offset, low);
            return QString::fromLatin1(bytesAt(offset, count), qsizetype(count));
        }
        case 0x6: {
            const quint64 count = length(offset, low);
            // The length counts UTF-16 units of two bytes each, so a character outside the basic
            // plane counts as two.
            if (count > m_objectsEnd / 2)
                fail("object runs past its data");
            const char *bytes = bytesAt(offset, count * 2);
            QString text(qsizetype(count), Qt::Uninitialized);
            for (quint64 i = 0; i < count; ++i)
                text[qsizetype(i)] = QChar(char16_t(readBigEndian(bytes + 2 * i, 2)));
            return text;
        }
        case 0x8:
            // The low nibble is the byte count minus one: marker 0x81 is followed by two bytes.
            return QVariant::fromValue(PlistUid{readBigEndian(bytesAt(offset, quint64(low) + 1), low + 1)});
        case 0xA:
        case 0xC: {
            const quint64 count = length(offset, low);
            // Called for its check alone: the whole block of references must fit before memory is
            // reserved for the list.
            bytesAt(offset, count * m_refSize);
            QVariantList list;
            list.reserve(qsizetype(count));
            for (quint64 i = 0; i < count; ++i)
                list.append(object(reference(offset + i * m_refSize), depth + 1));
            return list;
        }
        case 0xD: {
            const quint64 count = length(offset, low);
            if (count > m_objectsEnd / 2)
                fail("object runs past its data");
            // All key references come first, then all value references, hence twice the count.
            bytesAt(offset, 2 * count * m_refSize);
            QVariantMap map;
            for (quint64 i = 0; i < count; ++i) {
                const QVariant key = object(reference(offset + i * m_refSize), depth + 1);
                if (key.typeId() != QMetaType::QString)
                    fail("dictionary key is not a string");
                // The value of entry i lies count references after its key: with three entries,
                // key 0 pairs with reference 3. A repeated key keeps the later value, and the map
                // sorts by key, so the stored order is lost.
                map.insert(key.toString(), object(reference(offset + (count + i) * m_refSize), depth + 1));
            }
            return map;
        }
        default:
            fail("unknown marker");
        }
    }

    // Held by reference, so the byte array must outlive the reader; read() uses the reader within
    // one call.
    const QByteArray &m_data;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_objectsEnd = 0;
    std::vector<quint64> m_offsets;
    std::vector<std::optional<QVariant>> m_cache;
    std::vector<bool> m_inProgress;
};

void appendBigEndian(QByteArray &out, quint64 value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

int bytesFor(quint64 value)
{
    // Sizes are limited to 1, 2, 4 and 8 because an integer marker stores the size as a power of
    // two; 70000 therefore takes 4 bytes, not 3.
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFu)
        return 4;
    return 8;
}

// Flattens one value into m_objects, where an object's position is its reference number. Equal
// values are not merged, so each occurrence gets its own object.
class Writer
{
public:
    QByteArray write(const QVariant &value)
    {
        // The reference size must be known before add(), since containers are encoded with their
        // references already inside.
        m_refSize = bytesFor(quint64(count(value)));
        add(value);

        QByteArray out("bplist00");
        std::vector<quint64> offsets;
        offsets.reserve(m_objects.size());
        for (const QByteArray &object : m_objects) {
            offsets.push_back(quint64(out.size()));
            out.append(object);
        }
        const quint64 tableOffset = quint64(out.size());
        // Objects all start before the table, so a size that holds the table's offset holds theirs
        // too.
        const int offsetSize = bytesFor(tableOffset);
        for (quint64 offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        // Six zero bytes, two sizes and three 8-byte numbers make up the 32-byte trailer, in the
        // positions parse() reads.
        out.append(QByteArray(6, '\0'));
        out.append(char(offsetSize));
        out.append(char(m_refSize));
        appendBigEndian(out, quint64(m_objects.size()), 8);
        // The top object is number 0 because add() takes its slot before those of its children.
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, tableOffset, 8);
        return out;
    }

private:
    static int count(const QVariant &value)
    {
        // Must agree with add() on how many objects a value makes. Keys count as objects of their
        // own: a map of "a" to 1 and "b" to a list holding 2 gives 1 + 2 + 3 = 6.
        int total = 1;
        if (value.typeId() == QMetaType::QVariantList) {
            for (const QVariant &element : value.toList())
                total += count(element);
        } else if (value.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                total += 1 + count(it.value());
        }
        return total;
    }

    static void appendMarker(QByteArray &out, int high, quint64 length)
    {
        // Length 14 still fits the marker; 15 is the sign that an integer follows, so a length of
        // 15 must itself be written that way.
        if (length < 0xF) {
            out.append(char((high << 4) | int(length)));
            return;
        }
        out.append(char((high << 4) | 0xF));
        appendInteger(out, qint64(length));
    }

    static void appendInteger(QByteArray &out, qint64 value)
    {
        // Negative numbers take the full 8 bytes because the reader treats shorter integers as
        // unsigned.
        if (value < 0) {
            out.append(char(0x13));
            appendBigEndian(out, quint64(value), 8);
            return;
        }
        const int size = bytesFor(quint64(value));
        out.append(char(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
        appendBigEndian(out, quint64(value), size);
    }

    void appendRef(QByteArray &out, int index) const { appendBigEndian(out, quint64(index), m_refSize); }

    int addString(const QString &text)
    {
        const int index = int(m_objects.size());
        m_objects.emplace_back();
        QByteArray out;
        bool ascii = true;
        // One character beyond ASCII switches the whole string to two-byte units, even if Latin-1
        // could hold it.
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            appendMarker(out, 0x5, quint64(text.size()));
            out.append(text.toLatin1());
        } else {
            appendMarker(out, 0x6, quint64(text.size()));
            for (QChar c : text)
                appendBigEndian(out, c.unicode(), 2);
        }
        m_objects[size_t(index)] = out;
        return index;
    }

    int add(const QVariant &value)
    {
        const int type = value.typeId();
        if (type == QMetaType::QString)
            return addString(value.toString());

        const int index = int(m_objects.size());
        // The slot is reserved first and filled at the end. Encoding goes into a local array
        // because adding children can reallocate m_objects and invalidate a reference into it.
        m_objects.emplace_back();
        QByteArray out;
        if (!value.isValid()) {
            out.append(char(0x00));
        } else if (type == QMetaType::Bool) {
            out.append(char(value.toBool() ? 0x09 : 0x08));
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            out.append(char(0x23));
            const double real = value.toDouble();
            quint64 raw;
            std::memcpy(&raw, &real, sizeof raw);
            appendBigEndian(out, raw, 8);
        } else if (type == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            appendMarker(out, 0x4, quint64(bytes.size()));
            out.append(bytes);
        } else if (type == qMetaTypeId<PlistUid>()) {
            const quint64 uid = value.value<PlistUid>().value;
            const int size = bytesFor(uid);
            // The marker holds size minus one: 300 is written as 81 01 2C.
            out.append(char(0x80 | (size - 1)));
            appendBigEndian(out, uid, size);
        } else if (type == QMetaType::QVariantList) {
            const QVariantList list = value.toList();
            std::vector<int> children;
            // Children are added before the marker is written, as their numbers are needed for the
            // references.
            for (const QVariant &element : list)
                children.push_back(add(element));
            appendMarker(out, 0xA, quint64(children.size()));
            for (int child : children)
                appendRef(out, child);
        } else if (type == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            std::vector<int> keys;
            std::vector<int> values;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                keys.push_back(addString(it.key()));
                values.push_back(add(it.value()));
            }
            appendMarker(out, 0xD, quint64(keys.size()));
            for (int key : keys)
                appendRef(out, key);
            for (int child : values)
                appendRef(out, child);
        } else if (value.canConvert<qint64>() && type != QMetaType::QString) {
            // Bool and floating-point values are handled earlier because they also convert to
            // qint64 and would lose their type here.
            appendInteger(out, value.toLongLong());
        } else {
            // Gives back the reserved slot, since addString() takes one itself; otherwise an empty
            // object would remain in the list.
            m_objects.pop_back();
            return addString(value.toString());
        }
        m_objects[size_t(index)] = out;
        return index;
    }

    int m_refSize = 1;
    std::vector<QByteArray> m_objects;
};

} // namespace

QVariant BinaryPropertyList::read(const QByteArray &data)
{
    return Reader(data).parse();
}

QByteArray BinaryPropertyList::write(const QVariant &value)
{
    return Writer().write(value);
}
