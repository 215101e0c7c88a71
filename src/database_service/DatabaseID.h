#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

// The identity of one database connection in a project: one UUID. JSON
// {"id":"<UUID in upper case>"}; the same upper-case text is the value the
// views use as selection and identity.
class DatabaseID {
public:
    DatabaseID() = default;
    explicit DatabaseID(QUuid id) : id_(id) {}

    // A fresh random identity, for every database that is added.
    [[nodiscard]] static DatabaseID create() { return DatabaseID(QUuid::createUuid()); }

    [[nodiscard]] QUuid id() const { return id_; }
    // Upper-case 8-4-4-4-12.
    [[nodiscard]] QString uuidString() const;

    [[nodiscard]] QJsonObject toJson() const;
    // Absent unless the object holds "id" with a valid UUID text.
    [[nodiscard]] static std::optional<DatabaseID> fromJson(const QJsonValue &json);

    friend bool operator==(const DatabaseID &, const DatabaseID &) = default;

private:
    QUuid id_;
};

inline size_t qHash(const DatabaseID &key, size_t seed = 0) noexcept
{
    return qHash(key.id(), seed);
}

template <>
struct std::hash<DatabaseID> {
    std::size_t operator()(const DatabaseID &key) const noexcept { return qHash(key); }
};

Q_DECLARE_METATYPE(DatabaseID)
