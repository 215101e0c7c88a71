/*
 * Converts a list of text ranges to and from a keyed archive, in which objects sit in one flat
 * table and refer to each other by index. Writing lays the table out in a fixed order, so each
 * index can be computed before the objects exist. Reading starts at the root reference, checks the
 * type and class of each object it follows, and gives up on the first bad one, so a caller gets
 * the full list or nothing. A sound archive with a plain value as root counts as an empty
 * selection.
 */
#include "SelectedRangesArchive.h"

#include "BinaryPropertyList.h"
#include "FileFormatError.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace {

// These names belong to the keyed archive layout and must match it letter for letter, or other
// readers will not find the entries.
const QString archiverKey = QStringLiteral("$archiver");
const QString versionKey = QStringLiteral("$version");
const QString topKey = QStringLiteral("$top");
const QString objectsKey = QStringLiteral("$objects");
const QString classKey = QStringLiteral("$class");
const QString classNameKey = QStringLiteral("$classname");
const QString classesKey = QStringLiteral("$classes");
const QString arrayObjectsKey = QStringLiteral("NS.objects");
const QString locationKey = QStringLiteral("NS.rangeval.location");
const QString lengthKey = QStringLiteral("NS.rangeval.length");
// Written for each range; decodeRange() does not look at it.
const QString specialKey = QStringLiteral("NS.special");
const QString archiverName = QStringLiteral("NSKeyedArchiver");
// Written to the archive but not compared when reading.
constexpr qint64 archiveVersion = 100000;
// The value kind an archived NSValue names for a range.
constexpr qint64 rangeValueKind = 4;

// Wraps an index in its own type, so that a reference can be told apart from an ordinary integer.
QVariant uid(quint64 value)
{
    return QVariant::fromValue(PlistUid{value});
}

// The class list runs from the class itself to its base class. Reading uses only the single class
// name.
QVariantMap classDescription(const QString &name)
{
    return {{classNameKey, name}, {classesKey, QVariantList{name, QStringLiteral("NSObject")}}};
}

bool isUid(const QVariant &value)
{
    return value.typeId() == qMetaTypeId<PlistUid>();
}

// An exact type test: a double or a numeric string is refused, although QVariant could convert it.
bool isInteger(const QVariant &value)
{
    return value.typeId() == QMetaType::LongLong;
}

// The archive's object table, with lookups that reject anything malformed.
class ObjectTable
{
public:
    explicit ObjectTable(QVariantList objects) : m_objects(std::move(objects)) {}

    // Follows a reference to its object. A missing key arrives as an invalid QVariant and fails
    // the type test, so callers can pass the result of value() unchecked.
    std::optional<QVariant> resolve(const QVariant &reference) const
    {
        if (!isUid(reference))
            return std::nullopt;
        const quint64 index = reference.value<PlistUid>().value;
        // Compared as unsigned before the cast, so a huge index cannot turn negative. With 6
        // objects, 5 is the last valid index.
        if (index >= quint64(m_objects.size()))
            return std::nullopt;
        return m_objects.at(qsizetype(index));
    }

    // The class name of an archived object, when its class entry is sound.
    std::optional<QString> className(const QVariantMap &object) const
    {
        const auto description = resolve(object.value(classKey));
        if (!description || description->typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariant name = description->toMap().value(classNameKey);
        if (name.typeId() != QMetaType::QString)
            return std::nullopt;
        return name.toString();
    }

private:
    QVariantList m_objects;
};

// Accepts the mutable class as well, though archive() writes only "NSArray".
bool isArrayClass(const QString &name)
{
    return name == QLatin1String("NSArray") || name == QLatin1String("NSMutableArray");
}

bool isValueClass(const QString &name)
{
    return name == QLatin1String("NSValue") || name == QLatin1String("NSConcreteValue");
}

std::optional<TextRange> decodeRange(const ObjectTable &table, const QVariant &reference)
{
    const auto object = table.resolve(reference);
    if (!object || object->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap value = object->toMap();
    const auto name = table.className(value);
    if (!name || !isValueClass(*name))
        return std::nullopt;
    const QVariant location = value.value(locationKey);
    const QVariant length = value.value(lengthKey);
    // Negative numbers are refused because the casts below would turn -1 into
    // 18446744073709551615.
    if (!isInteger(location) || !isInteger(length) || location.toLongLong() < 0 || length.toLongLong() < 0)
        return std::nullopt;
    return TextRange{quint64(location.toLongLong()), quint64(length.toLongLong())};
}

} // namespace

QByteArray SelectedRangesArchive::archive(const QList<TextRange> &ranges)
{
    // Object 0 is the null object, 1 the array, then one per range, then the
    // two class descriptions.
    const quint64 valueClass = quint64(ranges.size()) + 2;
    // For two ranges the values are objects 2 and 3, the value class is 4 and the array class is
    // 5, six objects in all.
    const quint64 arrayClass = valueClass + 1;

    QVariantList objects{QStringLiteral("$null")};
    QVariantList elements;
    // The array holds references, not the ranges themselves; range i sits at index i + 2, after
    // the null object and the array.
    for (qsizetype i = 0; i < ranges.size(); ++i)
        elements.append(uid(quint64(i) + 2));
    objects.append(QVariantMap{{arrayObjectsKey, elements}, {classKey, uid(arrayClass)}});
    for (const TextRange &range : ranges) {
        // The casts to qint64 give the one integer type that isInteger() accepts when reading.
        objects.append(QVariantMap{{locationKey, qint64(range.location)},
                                   {lengthKey, qint64(range.length)},
                                   {specialKey, rangeValueKind},
                                   {classKey, uid(valueClass)}});
    }
    // These two must stay last and in this order, since valueClass and arrayClass were computed
    // for exactly these positions.
    objects.append(classDescription(QStringLiteral("NSValue")));
    objects.append(classDescription(QStringLiteral("NSArray")));

    const QVariantMap root{{versionKey, archiveVersion},
                           {archiverKey, archiverName},
                           {topKey, QVariantMap{{QStringLiteral("root"), uid(1)}}},
                           {objectsKey, objects}};
    return BinaryPropertyList::write(root);
}

std::optional<QList<TextRange>> SelectedRangesArchive::unarchive(const QByteArray &data)
{
    QVariant plist;
    // Only a format error means "no archive"; any other exception passes through to the caller.
    try {
        plist = BinaryPropertyList::read(data);
    } catch (const FileFormatError &) {
        return std::nullopt;
    }
    if (plist.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap archive = plist.toMap();
    // A missing key gives an invalid QVariant, so it fails the same tests as a value of the wrong
    // type.
    if (archive.value(archiverKey).toString() != archiverName
        || archive.value(objectsKey).typeId() != QMetaType::QVariantList
        || archive.value(topKey).typeId() != QMetaType::QVariantMap)
        return std::nullopt;

    const ObjectTable table(archive.value(objectsKey).toList());
    const auto root = table.resolve(archive.value(topKey).toMap().value(QStringLiteral("root")));
    if (!root)
        return std::nullopt;
    // The null object or any plain value: a sound archive of something else.
    if (root->typeId() != QMetaType::QVariantMap)
        return QList<TextRange>{};

    const QVariantMap array = root->toMap();
    const auto name = table.className(array);
    if (!name)
        return std::nullopt;
    if (!isArrayClass(*name))
        return std::nullopt;
    // An array without elements passes and gives an empty list; a missing element list gives
    // nothing.
    const QVariant elements = array.value(arrayObjectsKey);
    if (elements.typeId() != QMetaType::QVariantList)
        return std::nullopt;

    QList<TextRange> ranges;
    for (const QVariant &reference : elements.toList()) {
        const auto range = decodeRange(table, reference);
        // One bad element discards the ranges already read, so a partial selection is never
        // returned.
        if (!range)
            return std::nullopt;
        ranges.append(*range);
    }
    return ranges;
}
