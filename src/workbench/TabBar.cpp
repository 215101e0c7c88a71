/*
 * Keeps three things in step: the database's list of editors, the row of tab views and the one
 * content widget under it. addTab() and closeTab() change the database, whose editorsChanged
 * signal leads back to rebuildRow() and updateContent(), so changes made elsewhere take the same
 * path. The selection is held as an id rather than a position, so it survives shifts in the list
 * and may for a moment name no tab. After construction setSelection() alone changes it: it marks
 * the views, swaps the content and then reports to the callback.
 */
#include "TabBar.h"

#include "AddButton.h"
#include "TabItemView.h"
#include "WorkbenchTexts.h"
#include "project/Database.h"
#include "widgets/Divider.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TabBar::TabBar(std::shared_ptr<Database> database, const QUuid &initialSelection, Content content, Create create,
               OnTabChange onTabChange, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_selection(initialSelection)
    , m_makeContent(std::move(content))
    , m_create(std::move(create))
    , m_onTabChange(std::move(onTabChange))
    , m_row(new QWidget)
    , m_strip(new QHBoxLayout)
    , m_addButton(new AddButton)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(WorkbenchObjectNames::tabBar);
    m_row->setFixedHeight(rowHeight);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_strip->setContentsMargins(0, 0, 0, 0);
    m_strip->setSpacing(0);
    row->addLayout(m_strip, 1);
    row->addWidget(m_addButton);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_row);
    m_layout->addWidget(divider(QFrame::HLine));
    // Keeps the row at the top while there is no content.
    m_layout->addStretch(0);

    connect(m_addButton, &AddButton::clicked, this, &TabBar::addTab);
    connect(m_database.get(), &Database::editorsChanged, this, [this] {
        rebuildRow();
        updateContent();
    });
    rebuildRow();

    // The bar comes on screen: the first tab is selected, or a first tab
    // made for a database that has none.
    if (m_database->editors().isEmpty()) {
        const std::shared_ptr<SQLEditorContent> tab = m_create();
        // Selected before it is appended, so that the rebuild on editorsChanged already finds the
        // id in m_selection and marks the new view.
        setSelection(tab->id());
        m_database->appendEditor(tab);
    } else {
        setSelection(m_database->editors().first()->id());
    }
    // setSelection() returns at once when initialSelection is already the first tab's id, so the
    // content has to be made here. If it exists by now, this call changes nothing.
    updateContent();
}

void TabBar::setSelection(const QUuid &selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    for (const auto &tab : std::as_const(m_tabs)) {
        if (tab)
            tab->setSelected(tab->item()->id() == m_selection);
    }
    // The content is swapped before the callback runs, so the callback can already read content()
    // for the new selection.
    updateContent();
    if (m_onTabChange)
        m_onTabChange(m_selection);
}

void TabBar::setHighlightColor(const QColor &color)
{
    m_highlight = color;
    for (const auto &tab : std::as_const(m_tabs)) {
        if (tab)
            tab->setHighlightColor(color);
    }
}

QList<TabItemView *> TabBar::tabs() const
{
    QList<TabItemView *> tabs;
    for (const auto &tab : m_tabs) {
        if (tab)
            tabs.append(tab);
    }
    return tabs;
}

AddButton *TabBar::addButton() const
{
    return m_addButton->isHidden() ? nullptr : m_addButton;
}

void TabBar::rebuildRow()
{
    // Tabs still in the list keep their view (and its hover and editing
    // state); the rest go once the event that removed them is handled, as
    // it may come from their own close button.
    QList<QPointer<TabItemView>> kept;
    // Taking an item out of the layout does not delete its widget, so the tab views live on. The
    // dividers are QFrames, which the tab views are not, and are dropped here because new ones are
    // made below.
    while (QLayoutItem *entry = m_strip->takeAt(0)) {
        if (auto *line = qobject_cast<QFrame *>(entry->widget()))
            line->deleteLater();
        delete entry;
    }
    const SQLEditorContentList &editors = m_database->editors();
    for (const auto &tab : std::as_const(m_tabs)) {
        if (!tab)
            continue;
        if (std::any_of(editors.begin(), editors.end(), [&](const auto &item) { return item == tab->item(); })) {
            kept.append(tab);
        } else {
            tab->hide();
            tab->deleteLater();
        }
    }
    m_tabs.clear();
    for (qsizetype i = 0; i < editors.size(); ++i) {
        const auto &item = editors.at(i);
        auto found = std::find_if(kept.begin(), kept.end(), [&](const auto &tab) { return tab->item() == item; });
        TabItemView *tab = found != kept.end() ? found->data() : nullptr;
        if (!tab) {
            tab = new TabItemView(item, m_database);
            tab->setHighlightColor(m_highlight);
            connect(tab, &TabItemView::selectRequested, this, [this, id = item->id()] { setSelection(id); });
            connect(tab, &TabItemView::closeRequested, this, [this, id = item->id()] { requestClose(id); });
            connect(tab, &TabItemView::renamed, this, &TabBar::edited);
        }
        tab->setSelected(item->id() == m_selection);
        m_tabs.append(tab);
        m_strip->addWidget(tab, 1);
        if (i < editors.size() - 1)
            m_strip->addWidget(divider(QFrame::VLine));
    }
    m_strip->addStretch(0);
    // With four tabs the button still shows and can add a fifth; with five it hides.
    m_addButton->setHidden(editors.size() > maximumTabsForAdding);
}

void TabBar::updateContent()
{
    const SQLEditorContentList &editors = m_database->editors();
    const auto found = std::find_if(editors.begin(), editors.end(),
                                    [this](const auto &tab) { return tab->id() == m_selection; });
    const std::shared_ptr<SQLEditorContent> tab = found != editors.end() ? *found : nullptr;
    // The same tab keeps its content widget and so that widget's state. Without a widget the
    // function goes on, so a content function that returned null is asked again on the next call.
    if (m_content && tab == m_contentTab)
        return;
    delete m_content;
    m_contentTab = tab;
    if (!tab || !m_makeContent)
        return;
    m_content = m_makeContent(tab);
    if (m_content) {
        m_content->setObjectName(m_content->objectName().isEmpty() ? WorkbenchObjectNames::tabContent
                                                                   : m_content->objectName());
        // Index 2 lies after the row and the divider and before the closing stretch. Factor 1
        // against the stretch's 0 gives the content the free height.
        m_layout->insertWidget(2, m_content, 1);
    }
}

void TabBar::addTab()
{
    const std::shared_ptr<SQLEditorContent> tab = m_create();
    // The list must hold the tab before setSelection(), because updateContent() looks the selected
    // id up there.
    m_database->appendEditor(tab);
    setSelection(tab->id());
    emit edited();
}

qsizetype TabBar::indexOf(const QUuid &id) const
{
    const SQLEditorContentList &editors = m_database->editors();
    const auto found =
        std::find_if(editors.begin(), editors.end(), [&id](const auto &tab) { return tab->id() == id; });
    return found == editors.end() ? -1 : found - editors.begin();
}

void TabBar::closeTab(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    const bool wasSelected = id == m_selection;
    m_database->removeEditor(id);
    emit edited();
    // A tab closed in the background leaves the selected tab and its
    // results alone.
    if (!wasSelected)
        return;
    const SQLEditorContentList &remaining = m_database->editors();
    if (remaining.isEmpty())
        return;
    // Of A, B and C, closing C (index 2) leaves A and B and selects index 1, which is B. Closing A
    // (index 0) gives -1, raised to 0, which is again B.
    setSelection(remaining.at(std::max<qsizetype>(index - 1, 0))->id());
}

void TabBar::requestClose(const QUuid &id)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    const std::shared_ptr<SQLEditorContent> &tab = m_database->editors().at(index);
    if (tab->sql().trimmed().isEmpty()) {
        closeTab(id);
        return;
    }
    delete m_closeQuestion;
    const QString title = WorkbenchTexts::closeTabTitle(tab->label());
    auto *question = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, window());
    question->setObjectName(WorkbenchObjectNames::closeTabQuestion);
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::WindowModal);
    // The title contains the user's label, which plain text shows literally even if it looks like
    // markup.
    question->setTextFormat(Qt::PlainText);
    question->setInformativeText(WorkbenchTexts::closeTabMessage);
    QPushButton *close = question->addButton(WorkbenchTexts::closeTabButton, QMessageBox::DestructiveRole);
    QPushButton *cancel = question->addButton(WorkbenchTexts::cancelButton, QMessageBox::RejectRole);
    // Return keeps the tab.
    question->setDefaultButton(cancel);
    question->setEscapeButton(cancel);
    // The id is captured instead of the tab, which may leave the list while the question is open;
    // closeTab() then finds no index and returns.
    connect(close, &QPushButton::clicked, this, [this, id] { closeTab(id); });
    m_closeQuestion = question;
    question->open();
}
