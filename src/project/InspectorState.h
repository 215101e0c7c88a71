#pragma once

#include "database_service/RowFieldType.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the inspector column beside a workbench shows: one result cell, nothing
// (no column), or the column without a cell. A value; any thread.
class InspectorState
{
public:
    enum class Kind { cellContent, hidden, docs };

    // No inspector column.
    InspectorState() = default;

    [[nodiscard]] static InspectorState cellContent(QString text, RowFieldType type,
                                                    std::optional<QByteArray> bytes = std::nullopt);
    [[nodiscard]] static InspectorState hidden() { return InspectorState(); }
    [[nodiscard]] static InspectorState docs();

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    // The cell's display text, type and (for a BLOB) bytes; meaningful only
    // for cellContent.
    [[nodiscard]] const QString &text() const noexcept { return m_text; }
    [[nodiscard]] RowFieldType type() const noexcept { return m_type; }
    [[nodiscard]] const std::optional<QByteArray> &bytes() const noexcept { return m_bytes; }

    // The same case; for cellContent also the same text, type and bytes, where
    // absent bytes equal only absent bytes.
    friend bool operator==(const InspectorState &a, const InspectorState &b);

private:
    Kind m_kind = Kind::hidden;
    QString m_text;
    RowFieldType m_type = RowFieldType::null;
    std::optional<QByteArray> m_bytes;
};
