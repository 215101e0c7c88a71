#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class DatabaseMetadataService;
class QPushButton;
class SQLEditor;
class SQLEditorContent;
struct TableInfo;

// The sheet with a table's CREATE statement, laid out by the SQL formatter
// (or as stored when the formatter fails), in a read-only SQL editor above
// a centred Close button. A table without stored SQL gets a notice instead
// of an empty editor. `closeRequested` asks the sheet's host to dismiss it.
// GUI thread.
class TableDDLView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 800;
    static constexpr int sheetHeight = 500;

    TableDDLView(const TableInfo &tableInfo, const std::shared_ptr<DatabaseMetadataService> &metadata,
                 QWidget *parent = nullptr);
    ~TableDDLView() override;

    // The formatted statement, or the stored one when formatting failed.
    [[nodiscard]] static QString formattedDDL(const QString &storedDDL);

    // The text shown; absent without stored SQL.
    [[nodiscard]] const std::shared_ptr<SQLEditorContent> &content() const noexcept { return m_content; }
    [[nodiscard]] SQLEditor *editor() const noexcept { return m_editor; }
    [[nodiscard]] QPushButton *closeButton() const noexcept { return m_close; }

signals:
    void closeRequested();

private:
    std::shared_ptr<SQLEditorContent> m_content;
    SQLEditor *m_editor = nullptr;
    QPushButton *m_close;
};
