#pragma once

#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;

// The sheet with the SQL of one trigger: the stored text, read-only and
// unchanged, above a centred Close button. Without any SQL it says so
// instead of showing an empty editor. `closeRequested` asks the sheet's host
// to dismiss it. GUI thread.
class TriggerDDLView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 800;
    static constexpr int sheetHeight = 500;

    explicit TriggerDDLView(const std::optional<QString> &sql, QWidget *parent = nullptr);

    // Null when there is no SQL to show.
    [[nodiscard]] QPlainTextEdit *editor() const noexcept { return m_editor; }
    [[nodiscard]] QPushButton *closeButton() const noexcept { return m_close; }

signals:
    void closeRequested();

private:
    QPlainTextEdit *m_editor = nullptr;
    QPushButton *m_close;
};
