#pragma once

#include "TextRange.h"

#include <QDir>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

// One SQL editor tab: identity, label, text and the editor's selection. Shared
// between the tab bar, the editor and the project model; main thread only.
// Only `label` and `sql` announce their changes.
class SQLEditorContent : public QObject
{
    Q_OBJECT

public:
    SQLEditorContent(const QUuid &id, const QString &label);

    [[nodiscard]] const QUuid &id() const noexcept { return m_id; }

    [[nodiscard]] const QString &label() const noexcept { return m_label; }
    void setLabel(const QString &label);

    [[nodiscard]] const QString &sql() const noexcept { return m_sql; }
    void setSql(const QString &sql);

    [[nodiscard]] const QList<TextRange> &selectedRanges() const noexcept { return m_selectedRanges; }
    void setSelectedRanges(const QList<TextRange> &ranges) { m_selectedRanges = ranges; }

    // Never set by the application: a value read from a package is written
    // back unchanged.
    [[nodiscard]] std::optional<float> scrollPercentage() const noexcept { return m_scrollPercentage; }
    void setScrollPercentage(std::optional<float> value) { m_scrollPercentage = value; }

    // Same id, label, text, ranges and scroll position; equal to this one.
    [[nodiscard]] std::shared_ptr<SQLEditorContent> copy() const;

    // Debug text: "<UUID>: <label> -> <first 20 characters> [<ranges>]".
    [[nodiscard]] QString description() const;

    // Writes the text as UTF-8 to "<label>.sql" inside `directory` (atomically,
    // replacing an earlier file) and returns its URL. The file name is made
    // from the label's path segments without "." and "..", joined by "-" ("SQL"
    // when none is left), so the file always lies directly inside
    // `directory`. Throws FileFormatError (writeFailed)
    // when the file cannot be written.
    [[nodiscard]] QUrl writeTemporaryFile(const QString &directory = QDir::tempPath()) const;

    [[nodiscard]] QJsonObject toJson() const;
    // Throws FileFormatError when "id", "label" or "sql" is missing or
    // mistyped. A "selectedRanges" value that cannot be read gives an empty
    // selection.
    [[nodiscard]] static std::shared_ptr<SQLEditorContent> fromJson(const QJsonObject &object);

    // Id, label and text; the selection and scroll position take no part.
    [[nodiscard]] bool operator==(const SQLEditorContent &other) const;

signals:
    void labelChanged();
    void sqlChanged();

private:
    QUuid m_id;
    QString m_label;
    QString m_sql;
    QList<TextRange> m_selectedRanges;
    std::optional<float> m_scrollPercentage;
};
