/*
 * Exercises the binary property list reader and writer, and the selected ranges archive that is
 * built on them. Sound values are written and read back, while damaged files are assembled byte by
 * byte with a helper that appends the offset table and trailer, so each one breaks a single rule
 * of the format. The archive tests build a keyed archive as a plain map, write it as a property
 * list and unarchive that, and one further test reads fixed bytes. Bad property lists are reported
 * by throwing FileFormatError, whereas an unacceptable archive gives std::nullopt.
 */
#include "project/BinaryPropertyList.h"
#include "project/FileFormatError.h"
#include "project/SelectedRangesArchive.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <QVariantMap>

namespace {

// Builds a whole file: the 8-byte magic, the objects, the offset table and a 32-byte trailer.
// Nothing is checked or computed, so callers can pass contradictory values on purpose. For a sound
// file, tableOffset is 8 plus the size of the objects, and the offsets count from the start of the
// file, which puts the first object at 8.
QByteArray withTrailer(const QByteArray &objects, const QByteArray &offsets, int offsetSize, int refSize,
                       quint64 count, quint64 top, quint64 tableOffset)
{
    QByteArray data = "bplist00" + objects + offsets;
    data.append(QByteArray(6, '\0'));
    data.append(char(offsetSize));
    data.append(char(refSize));
    // The three trailer numbers are 8 bytes each, most significant byte first, in exactly this
    // order.
    for (quint64 value : {count, top, tableOffset}) {
        for (int i = 7; i >= 0; --i)
            data.append(char((value >> (8 * i)) & 0xFF));
    }
    return data;
}

} // namespace

TEST(BinaryPropertyList, roundTripsEveryValueKind)
{
    QVariantList many;
    for (int i = 0; i < 300; ++i) // more than 255 objects: two-byte references
        many.append(i * 1000);
    // The values sit on the edges of the encoding. 255 fits one byte, 256 needs two, 70000 needs
    // four, and 2^40 and the negative number need eight. A string of 40 characters is too long for
    // the 4-bit length in its marker byte, so its length follows as a separate integer. The uid
    // 300 needs two bytes, and the data holds a zero byte that must not end it.
    const QVariantMap value{
        {"bools", QVariantList{true, false}},
        {"ints", QVariantList{qint64(0), qint64(255), qint64(256), qint64(70000), qint64(1) << 40, qint64(-7)}},
        {"real", 2.5},
        {"ascii", QStringLiteral("plain")},
        {"unicode", QStringLiteral("żółw 猫 😀")},
        {"long", QString(40, QLatin1Char('x'))},
        {"data", QByteArray("\x00\x01\xfe", 3)},
        {"uid", QVariant::fromValue(PlistUid{300})},
        {"nested", QVariantMap{{"list", many}}},
    };
    const QVariant read = BinaryPropertyList::read(BinaryPropertyList::write(value));
    const QVariantMap map = read.toMap();
    EXPECT_EQ(map.value("bools"), value.value("bools"));
    EXPECT_EQ(map.value("ints"), value.value("ints").toList());
    EXPECT_EQ(map.value("real").toDouble(), 2.5);
    EXPECT_EQ(map.value("ascii").toString(), QStringLiteral("plain"));
    EXPECT_EQ(map.value("unicode").toString(), QStringLiteral("żółw 猫 😀"));
    EXPECT_EQ(map.value("long").toString(), QString(40, QLatin1Char('x')));
    EXPECT_EQ(map.value("data").toByteArray(), QByteArray("\x00\x01\xfe", 3));
    EXPECT_EQ(map.value("uid").value<PlistUid>().value, 300u);
    const QVariantList list = map.value("nested").toMap().value("list").toList();
    ASSERT_EQ(list.size(), 300);
    EXPECT_EQ(list.at(299).toLongLong(), 299000);
}

TEST(BinaryPropertyList, malformedDataFailsCleanly)
{
    const QByteArray sound = BinaryPropertyList::write(QVariantList{1, QStringLiteral("two")});
    QByteArray truncated = sound;
    // The trailer is located from the end of the data, so with one byte gone its fields are all
    // read one byte out of step.
    truncated.chop(1);
    QByteArray badOffsets = sound;
    // The last byte of the file is the lowest byte of the table offset. 0xF0 makes it 240, well
    // beyond this small file.
    badOffsets[badOffsets.size() - 1] = char(0xF0); // offset table past the end

    // One array (object 0) holding a reference to itself.
    const QByteArray selfReference = withTrailer(QByteArray("\xA1\x00", 2), QByteArray("\x08", 1), 1, 1, 1, 0, 10);
    // An array that claims 2^60 elements.
    const QByteArray hugeArray = withTrailer(QByteArray("\xAF\x13\x10\x00\x00\x00\x00\x00\x00\x00", 10),
                                             QByteArray("\x08", 1), 1, 1, 1, 0, 18);
    // A top object index past the object count.
    const QByteArray badTop = withTrailer(QByteArray("\x09", 1), QByteArray("\x08", 1), 1, 1, 1, 5, 9);

    // The length is judged before the magic: the empty input has no magic yet counts as too short,
    // and the bare magic is correct but has no trailer. The 64 x characters are long enough, so
    // only their magic can fail.
    const struct {
        QByteArray data;
        FileFormatError::Kind kind;
    } cases[] = {
        {QByteArray(), FileFormatError::Kind::tooShort},
        {QByteArray("bplist00"), FileFormatError::Kind::tooShort},
        {QByteArray(64, 'x'), FileFormatError::Kind::badMagic},
        {truncated, FileFormatError::Kind::corrupt},
        {badOffsets, FileFormatError::Kind::corrupt},
        {selfReference, FileFormatError::Kind::corrupt},
        {hugeArray, FileFormatError::Kind::corrupt},
        {badTop, FileFormatError::Kind::corrupt},
    };
    // Only FileFormatError is caught. A failed allocation for the 2^60 elements, or endless
    // recursion into the self reference, would therefore fail the test too.
    for (const auto &c : cases) {
        try {
            (void)BinaryPropertyList::read(c.data);
            ADD_FAILURE() << "no error for " << c.data.toHex().toStdString();
        } catch (const FileFormatError &error) {
            EXPECT_EQ(error.kind(), c.kind) << c.data.toHex().toStdString();
        }
    }
    // A sound single object still reads.
    EXPECT_EQ(BinaryPropertyList::read(withTrailer(QByteArray("\x09", 1), QByteArray("\x08", 1), 1, 1, 1, 0, 9)),
              QVariant(true));
}

TEST(BinaryPropertyList, sharedObjectsAreDecodedOnce)
{
    // Forty arrays, each holding the next one twice: 2^40 paths, 41 objects.
    QByteArray objects;
    QByteArray offsets;
    const int levels = 40;
    for (int i = 0; i < levels; ++i) {
        // The offset is noted before the marker is appended, because it must point at the start of
        // the array. Each array takes three bytes, so the last object starts at 8 + 40 * 3 = 128,
        // which still fits the one-byte offsets.
        offsets.append(char(8 + objects.size()));
        objects.append(char(0xA2));
        // Both references name the next object, so array 39 points twice at object 40, the boolean
        // true added after the loop.
        objects.append(char(i + 1));
        objects.append(char(i + 1));
    }
    offsets.append(char(8 + objects.size()));
    objects.append(char(0x09));
    const QByteArray data = withTrailer(objects, offsets, 1, 1, levels + 1, 0, quint64(8 + objects.size()));
    // A reader that decoded every reference anew would need 2^40 steps and would in effect never
    // return.
    QVariant value = BinaryPropertyList::read(data);
    for (int i = 0; i < levels; ++i)
        value = value.toList().at(1);
    EXPECT_EQ(value, QVariant(true));
}

TEST(SelectedRangesArchive, readsArchivesLaidOutDifferently)
{
    // Mutable array class, value objects before the array, wide integers.
    const auto uid = [](quint64 v) { return QVariant::fromValue(PlistUid{v}); };
    // A uid is an index into this list: the root is 4, its elements are 1 and 2, and their classes
    // are found at 3 and 5. The location 2^33 does not fit 32 bits, so a narrower integer on the
    // way would lose it.
    const QVariantList objects{
        "$null",
        QVariantMap{{"NS.rangeval.location", qint64(1) << 33}, {"NS.rangeval.length", 2}, {"NS.special", 4}, {"$class", uid(3)}},
        QVariantMap{{"NS.rangeval.location", 0}, {"NS.rangeval.length", 0}, {"NS.special", 4}, {"$class", uid(3)}},
        QVariantMap{{"$classname", "NSValue"}, {"$classes", QVariantList{"NSValue", "NSObject"}}},
        QVariantMap{{"NS.objects", QVariantList{uid(1), uid(2)}}, {"$class", uid(5)}},
        QVariantMap{{"$classname", "NSMutableArray"}, {"$classes", QVariantList{"NSMutableArray", "NSArray", "NSObject"}}},
    };
    const QVariantMap archive{{"$version", 100000}, {"$archiver", "NSKeyedArchiver"},
                              {"$top", QVariantMap{{"root", uid(4)}}}, {"$objects", objects}};
    EXPECT_EQ(SelectedRangesArchive::unarchive(BinaryPropertyList::write(archive)),
              (QList<TextRange>{{quint64(1) << 33, 2}, {0, 0}}));

    // A root of the null object is a sound archive of nothing.
    QVariantMap nullRoot = archive;
    // Index 0 holds "$null". The answer is an empty list, which must stay distinct from the
    // std::nullopt of a refused archive.
    nullRoot.insert("$top", QVariantMap{{"root", uid(0)}});
    EXPECT_EQ(SelectedRangesArchive::unarchive(BinaryPropertyList::write(nullRoot)), QList<TextRange>{});

    // Objects of other classes, and references out of range, are refused.
    QVariantList foreign = objects;
    // Only the class entry changes; the two range objects keep their familiar keys. The refusal
    // therefore has to come from following $class, not from the keys being absent.
    foreign[3] = QVariantMap{{"$classname", "NSDictionary"}, {"$classes", QVariantList{"NSDictionary"}}};
    QVariantMap foreignArchive = archive;
    foreignArchive.insert("$objects", foreign);
    EXPECT_EQ(SelectedRangesArchive::unarchive(BinaryPropertyList::write(foreignArchive)), std::nullopt);
    QVariantMap dangling = archive;
    // The list has six objects, so 5 is the last valid index.
    dangling.insert("$top", QVariantMap{{"root", uid(99)}});
    EXPECT_EQ(SelectedRangesArchive::unarchive(BinaryPropertyList::write(dangling)), std::nullopt);
}

TEST(SelectedRangesArchive, readsAnArchiveFromAnotherWriter)
{
    // Two ranges, {7, 2} and {100, 0}, archived by an independent binary
    // property-list writer that shares equal objects (the one class entry)
    // and orders its dictionaries differently.
    const QByteArray data = QByteArray::fromHex(
        "62706c6973743030d401020304050624275924617263686976657258246f626a656374735424746f7058247665727369"
        "6f6e5f100f4e534b657965644172636869766572a607080f171d2155246e756c6cd2090a0b0c5624636c6173735a4e53"
        "2e6f626a656374738005a20d0e80028004d409101112131415165f10124e532e72616e676576616c2e6c656e6774685f"
        "10144e532e72616e676576616c2e6c6f636174696f6e5a4e532e7370656369616c8003100210071004d218191a1b5824"
        "636c61737365735a24636c6173736e616d65a21b1c574e5356616c7565584e534f626a656374d4091011121e1f201680"
        "0310001064d218192223a2231c574e534172726179d1252654726f6f74800112000186a000080011001b002400290032"
        "0044004b00510056005d0068006a006d006f0071007a008f00a600b100b300b500b700b900be00c700d200d500dd00e6"
        "00ef00f100f300f500fa00fd01050108010d010f00000000000002010000000000000028000000000000000000000000"
        "00000114");
    // The ranges come back in the order of the archived array, and the zero-length one is kept.
    EXPECT_EQ(SelectedRangesArchive::unarchive(data), (QList<TextRange>{{7, 2}, {100, 0}}));
}
