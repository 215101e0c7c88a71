#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QPushButton;
class SQLEditor;
class SQLEditorContent;

// The sheet with the SQL of one trigger: the stored text, unchanged, in the
// read-only SQL editor (coloured, selectable, searchable; its statement focus
// goes nowhere and it belongs to no database of the project), above a
// centred Close button. Without any SQL it says so instead of showing an
// empty editor. `closeRequested` asks the sheet's host to dismiss it. GUI
// thread.
class TriggerDDLView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 800;
    static constexpr int sheetHeight = 500;

    explicit TriggerDDLView(const std::optional<QString> &sql, QWidget *parent = nullptr);
    ~TriggerDDLView() override;

    // Null when there is no SQL to show.
    [[nodiscard]] SQLEditor *editor() const noexcept { return m_editor; }
    [[nodiscard]] QPushButton *closeButton() const noexcept { return m_close; }

signals:
    void closeRequested();

private:
    std::shared_ptr<SQLEditorContent> m_content;
    SQLEditor *m_editor = nullptr;
    QPushButton *m_close;
};
