#pragma once

#include <QWidget>

class AutocompleteListModel;
class QLabel;
class QTableView;

// The completion popup's window: a frameless window that never takes the
// keyboard focus nor becomes the active window, holding the list of items
// ("autocomplete-table-overlay": a symbol column and a text column, rows of
// 26 pixels, no header) above a strip that shows the selected item's text in
// the brand colour and the bold editor font. At least 420 by 220 pixels.
// What it shows and when is its controller's. GUI thread.
class AutocompleteWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 26;

    explicit AutocompleteWindow(QWidget *parent = nullptr);

    [[nodiscard]] AutocompleteListModel &model() const noexcept { return *m_model; }
    [[nodiscard]] QTableView &tableView() const noexcept { return *m_tableView; }
    [[nodiscard]] QLabel &bottomView() const noexcept { return *m_bottomView; }

    // Moves the window under `parent` (a window of its own still; null for
    // none), keeping its flags.
    void attachTo(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AutocompleteListModel *m_model;
    QTableView *m_tableView;
    QLabel *m_bottomView;
};
