#pragma once

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>

class AddButton;
class Database;
class QHBoxLayout;
class QVBoxLayout;
class SQLEditorContent;
class TabItemView;

// The editor tabs of one database: a row with a tab per element of the
// database's `editors`, in order, and an add button while there are at most
// four, and under it the content made for the selected tab. The bar owns the
// selection and reports every change of it. As it is made it selects the
// first tab, or makes one for a database without tabs.
//
// Closing the selected tab selects its left neighbour, or the new first tab
// when it was the first; closing another tab keeps the selection (and the
// content). Closing the last tab leaves no content and the selection as it
// was. The bar follows the database's list of tabs, which is what the
// project stores; each tab the user adds, closes or renames is announced as
// an edit. The close button of a tab that holds SQL asks first, as closing
// cannot be undone. GUI thread.
class TabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 26;
    static constexpr int maximumTabsForAdding = 4;

    using Content = std::function<QWidget *(const std::shared_ptr<SQLEditorContent> &)>;
    using Create = std::function<std::shared_ptr<SQLEditorContent>()>;
    using OnTabChange = std::function<void(const QUuid &)>;

    TabBar(std::shared_ptr<Database> database, const QUuid &initialSelection, Content content, Create create,
           OnTabChange onTabChange, QWidget *parent = nullptr);

    [[nodiscard]] const QUuid &selection() const noexcept { return m_selection; }
    void setSelection(const QUuid &selection);

    // The background of the selected tab; none by default.
    void setHighlightColor(const QColor &color);

    [[nodiscard]] QList<TabItemView *> tabs() const;
    // Null while it is not offered.
    [[nodiscard]] AddButton *addButton() const;
    // What the content function made for the selected tab; null for none.
    [[nodiscard]] QWidget *content() const { return m_content; }

    void addTab();
    void closeTab(const QUuid &id);
    // The close button: closes at once a tab without SQL, else asks first
    // (window-modal) and closes when the user agrees.
    void requestClose(const QUuid &id);
    // The question on show, null for none.
    [[nodiscard]] QMessageBox *closeQuestion() const { return m_closeQuestion; }

signals:
    // The user added, closed or renamed a tab.
    void edited();

private:
    // The tab's position in the database's list, -1 for none.
    [[nodiscard]] qsizetype indexOf(const QUuid &id) const;
    void rebuildRow();
    void updateContent();

    std::shared_ptr<Database> m_database;
    QUuid m_selection;
    Content m_makeContent;
    Create m_create;
    OnTabChange m_onTabChange;
    QColor m_highlight = Qt::transparent;

    QWidget *m_row;
    QHBoxLayout *m_strip;
    AddButton *m_addButton;
    QVBoxLayout *m_layout;
    QList<QPointer<TabItemView>> m_tabs;
    QPointer<QWidget> m_content;
    std::shared_ptr<SQLEditorContent> m_contentTab;
    QPointer<QMessageBox> m_closeQuestion;
};
