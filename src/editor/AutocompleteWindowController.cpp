/*
 * Runs the completion popup from show through key handling to close. Showing attaches the window
 * to the editor's window and installs this object as event filter on the text view and on that
 * window. The filter then turns keys into selection moves, an insertion or a close, and window
 * events into a new place or a close. Closing removes the filters again. The popup's window and
 * both watched widgets are held by QPointer, since their owners may destroy them first; hence the
 * null tests.
 */
#include "AutocompleteWindowController.h"

#include "AutocompleteListModel.h"
#include "AutocompleteWindow.h"
#include "EditorTextView.h"
#include "EditorTextViewDelegate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTableView>

#include <algorithm>

AutocompleteWindowController::AutocompleteWindowController(QObject *parent)
    : QObject(parent)
    , m_window(new AutocompleteWindow)
{
    QTableView &table = m_window->tableView();
    connect(table.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AutocompleteWindowController::updateBottomView);
    // The row is selected first because insertSelectedItem reads the selection, not the clicked
    // index.
    connect(&table, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        select(index.row());
        insertSelectedItem();
    });
}

AutocompleteWindowController::~AutocompleteWindowController()
{
    // The window is deleted here because it starts without a parent; if a later parent already
    // destroyed it, the pointer is null and the delete does nothing.
    unfollow();
    delete m_window;
}

AutocompleteWindow &AutocompleteWindowController::window() const
{
    return *m_window;
}

bool AutocompleteWindowController::isVisible() const
{
    return m_window && m_window->isVisible();
}

const QList<Autocomplete::Item> &AutocompleteWindowController::items() const
{
    // Gives the returned reference something lasting to refer to when the window is gone.
    static const QList<Autocomplete::Item> none;
    return m_window ? m_window->model().items() : none;
}

std::optional<int> AutocompleteWindowController::selectedRow() const
{
    if (!m_window)
        return std::nullopt;
    const QModelIndex current = m_window->tableView().selectionModel()->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return current.row();
}

void AutocompleteWindowController::show(const QList<Autocomplete::Item> &items, QWidget *parent, QPoint topLeft)
{
    if (!m_window || !parent)
        return;
    // Read once before anything changes: attaching and following happen only when the popup opens,
    // and a call while it is visible just swaps items and place.
    const bool shown = m_window->isVisible();
    if (!shown) {
        m_window->attachTo(parent->window());
        follow(qobject_cast<EditorTextView *>(parent));
    }
    // Filling and placing come before show, so the window does not appear with old rows or at its
    // old place.
    setItems(items);
    place(topLeft);
    if (!shown)
        m_window->show();
}

void AutocompleteWindowController::place(QPoint topLeft)
{
    if (!m_window)
        return;
    const QSize size = m_window->size().isEmpty() ? m_window->sizeHint() : m_window->size();
    QScreen *screen = QGuiApplication::screenAt(topLeft);
    // The point may lie off all screens; the text view's screen is then used, and without one the
    // point is taken as it is.
    if (!screen && m_textView)
        screen = m_textView->screen();
    QPoint at = topLeft;
    if (screen) {
        const QRect available = screen->availableGeometry();
        // Near the bottom the list goes above the caret's line.
        if (at.y() + size.height() > available.bottom() + 1 && m_textView) {
            const int line = m_textView->cursorRect().height();
            at.setY(std::max(available.top(), topLeft.y() - 4 - line - 4 - size.height()));
        }
        // The inner maximum keeps the upper bound from falling below the lower one, which
        // std::clamp requires, when the window is wider than the screen. For a screen from 0 to
        // 1919 and a width of 420, x ends at 1500 at most.
        at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - size.width())));
    }
    m_window->move(at);
}

void AutocompleteWindowController::followCaret()
{
    if (!m_textView || !isVisible())
        return;
    if (const auto topLeft = m_textView->completionTopLeft())
        place(m_textView->viewport()->mapToGlobal(*topLeft));
}

void AutocompleteWindowController::close()
{
    if (!isVisible())
        return;
    // Hiding first makes isVisible false, so a nested call to close returns at once.
    m_window->hide();
    unfollow();
    setItems({});
}

void AutocompleteWindowController::setItems(QList<Autocomplete::Item> items)
{
    if (!m_window)
        return;
    m_window->model().setItems(std::move(items));
    // Does nothing for an empty list, as row 0 is then out of range.
    select(0);
}

void AutocompleteWindowController::select(int row)
{
    if (!m_window)
        return;
    const AutocompleteListModel &model = m_window->model();
    // Also ends the arrow keys' travel: Up on the first row asks for -1 and Down on the last for
    // the row count, so the selection stays and does not wrap.
    if (row < 0 || row >= model.rowCount())
        return;
    QTableView &table = m_window->tableView();
    const QModelIndex index = model.index(row, AutocompleteListModel::labelColumn);
    table.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table.scrollTo(index);
    // Called directly because the selection model reports no change when the row is already
    // current, though its text may be new.
    updateBottomView();
}

void AutocompleteWindowController::updateBottomView()
{
    const auto row = selectedRow();
    const QList<Autocomplete::Item> &shown = items();
    // An empty list leaves the strip as it was.
    if (m_window && row && *row < shown.size())
        m_window->bottomView().setText(shown.at(*row).suggestionDisplaySingleLine);
}

void AutocompleteWindowController::insertSelectedItem()
{
    const auto row = selectedRow();
    if (row && *row < items().size() && m_textView && m_textView->delegate()) {
        // Inserting changes the text, which may refresh the list.
        const Autocomplete::Item item = items().at(*row);
        m_textView->delegate()->insertCompletion(*m_textView, item);
    }
    // Runs whether or not anything was inserted, so an accepting key always dismisses the list.
    close();
}

void AutocompleteWindowController::follow(EditorTextView *textView)
{
    // Drops the filters of an earlier view first, so that one editor at most is watched.
    unfollow();
    m_textView = textView;
    if (!textView)
        return;
    textView->installEventFilter(this);
    m_editorWindow = textView->window();
    m_editorWindow->installEventFilter(this);
}

void AutocompleteWindowController::unfollow()
{
    if (m_textView)
        m_textView->removeEventFilter(this);
    if (m_editorWindow)
        m_editorWindow->removeEventFilter(this);
    m_textView.clear();
    m_editorWindow.clear();
}

AutocompleteWindowController::KeyAction AutocompleteWindowController::actionFor(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    switch (event.key()) {
    case Qt::Key_Escape:
        return KeyAction::dismiss;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift is not among the tested modifiers, so Shift+Tab and Shift+Return insert too.
        return (event.modifiers() & commands) ? KeyAction::none : KeyAction::insert;
    case Qt::Key_Up:
        return KeyAction::up;
    case Qt::Key_Down:
        return KeyAction::down;
    case Qt::Key_Backspace:
        // Deletes in the editor, which then refreshes the list.
        return KeyAction::none;
    default:
        return event.text().startsWith(QChar(0x08)) ? KeyAction::dismiss : KeyAction::none;
    }
}

bool AutocompleteWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editorWindow) {
        if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
            close();
        else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            followCaret();
        // The window's events are only observed; returning false lets the window handle them as
        // well.
        return false;
    }
    if (watched != m_textView || !isVisible())
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto &key = static_cast<QKeyEvent &>(*event);
    const KeyAction action = actionFor(key);
    if (action == KeyAction::none)
        return false;
    // The list's keys are not shortcuts while it is shown.
    key.accept();
    // Qt sends this event before the key press. Accepting it makes the key arrive as a press, and
    // acting already here would handle it twice, with Down moving two rows.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    switch (action) {
    case KeyAction::insert:
        insertSelectedItem();
        break;
    case KeyAction::dismiss:
        close();
        break;
    case KeyAction::up:
    case KeyAction::down:
        if (const auto row = selectedRow())
            select(*row + (action == KeyAction::up ? -1 : 1));
        else
            select(0);
        break;
    case KeyAction::none:
        break;
    }
    // Swallows the press, so that the view does not also move the caret or type a line break.
    return true;
}
