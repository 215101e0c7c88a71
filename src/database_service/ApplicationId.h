#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The application id of a database file header (offset 68): a number that
// formats built on SQLite register to mark their files.
struct ApplicationId {
    quint32 value = 0;

    // The name of the registered format, absent for every unregistered value
    // (0, "no application id", included).
    [[nodiscard]] std::optional<QString> applicationIdName() const;

    friend bool operator==(const ApplicationId &, const ApplicationId &) = default;
};
