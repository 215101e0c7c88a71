#pragma once

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class Database;
class InlineEditableLabel;
class QFileDialog;
class QMenu;
class QMessageBox;
class QMimeData;
class QToolButton;
class SQLEditorContent;
struct Message;

// One tab of the editor tab bar: a close button that shows while the
// pointer is over the tab, and the tab's label, which a double click
// renames in place (a blank name is not taken). A click asks the bar to
// select the tab; dragging it out offers the tab's SQL as a ".sql" file;
// its context menu saves the SQL through a save panel. The selected tab is
// drawn on the highlight colour. Made by the tab bar only. GUI thread.
class TabItemView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumTabWidth = 180;

    TabItemView(std::shared_ptr<SQLEditorContent> item, std::weak_ptr<Database> database, QWidget *parent = nullptr);
    ~TabItemView() override;

    [[nodiscard]] const std::shared_ptr<SQLEditorContent> &item() const noexcept { return m_item; }

    [[nodiscard]] bool isSelected() const noexcept { return m_selected; }
    void setSelected(bool selected);
    void setHighlightColor(const QColor &color);
    // The symbol beside the label: "doc.text.fill" for the selected tab.
    [[nodiscard]] QString symbolName() const;

    [[nodiscard]] InlineEditableLabel &label() const noexcept { return *m_label; }
    [[nodiscard]] QToolButton &closeButton() const noexcept { return *m_close; }
    [[nodiscard]] bool isCloseButtonShown() const;

    // What a drag of the tab offers: the URL of the tab's SQL written to
    // "<label>.sql" in `directory`; null when that file could not be
    // written, in which case nothing is dragged.
    [[nodiscard]] std::unique_ptr<QMimeData> dragData(const QString &directory) const;
    // The same in the program's private folder for dragged tabs.
    [[nodiscard]] std::unique_ptr<QMimeData> dragData() const;

    // The save panel's proposal: "<application>-<database slug>-Editor.sql",
    // without the slug part for a name that gives none.
    [[nodiscard]] static QString defaultFileName(const QString &applicationName, const QString &databaseName);

    // The context menu: "Save SQL as…".
    [[nodiscard]] std::unique_ptr<QMenu> createContextMenu();

    // Opens the save panel for the tab's SQL ("Save SQL as…").
    void saveSQLAs();
    // Writes the tab's SQL to `path` and shows the outcome in "Save as SQL".
    void saveSQL(const QString &path);
    [[nodiscard]] QFileDialog *savePanel() const;
    [[nodiscard]] QMessageBox *saveAlert() const;

signals:
    void selectRequested();
    void closeRequested();
    // The user gave the tab another label.
    void renamed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setHover(bool hover);
    void showSymbol();
    void showMessage(const Message &message);

    std::shared_ptr<SQLEditorContent> m_item;
    std::weak_ptr<Database> m_database;
    bool m_selected = false;
    bool m_hover = false;
    QColor m_highlight = Qt::transparent;
    QToolButton *m_close;
    InlineEditableLabel *m_label;
    std::optional<QPoint> m_pressedAt;
    QPointer<QFileDialog> m_savePanel;
    QPointer<QMessageBox> m_saveAlert;
};
