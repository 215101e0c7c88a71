/*
 * Drives the popup's controller with hand-made items over a plain text view, without a database or
 * typing. The tests check that the window leaves the focus alone, what a second show() changes,
 * and how a text too wide for its column can still be read.
 */
#include "support/EditorWidgetTestSupport.h"

#include "editor/AutocompleteListModel.h"
#include "editor/AutocompleteWindow.h"
#include "editor/AutocompleteWindowController.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QToolTip>

using namespace editor_widget_test;

namespace {

class AutocompleteWindowControllerTest : public EditorWidgetTest
{
protected:
    AutocompleteWindowControllerTest()
    {
        view.resize(400, 300);
        view.show();
    }

    static QList<Autocomplete::Item> itemsOf(const QStringList &texts)
    {
        QList<Autocomplete::Suggestion> suggestions;
        for (const QString &text : texts)
            suggestions.append({text, Autocomplete::ItemType::extendedStatement});
        // Items of type extendedStatement are not quoted, so their texts stay as given.
        return Autocomplete::makeItems(suggestions, QString());
    }

    // The tool tip shown where the pointer rests on `row`.
    QString toolTipOver(int row)
    {
        // Sends the help event by hand in place of a resting pointer. The viewport point finds the
        // row, and the global one places the tip.
        QTableView &table = popup.window().tableView();
        const QPoint point =
            table.visualRect(popup.window().model().index(row, AutocompleteListModel::labelColumn)).center();
        QHelpEvent help(QEvent::ToolTip, point, table.viewport()->mapToGlobal(point));
        QApplication::sendEvent(table.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Declared before the popup and so destroyed after it, because showing the popup makes its
    // window a child of this view's window.
    EditorTextView view;
    AutocompleteWindowController popup;
};

TEST_F(AutocompleteWindowControllerTest, theWindowNeverTakesTheFocusAndShowingAgainOnlyReplacesAndMoves)
{
    const Qt::WindowFlags flags = popup.window().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(popup.window().tableView().objectName(), QStringLiteral("autocomplete-table-overlay"));
    EXPECT_GE(popup.window().width(), 420);
    EXPECT_GE(popup.window().height(), 220);

    popup.show(itemsOf({"one", "two"}), &view, QPoint(10, 20));
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.window().parentWidget(), view.window());
    EXPECT_EQ(popup.window().pos(), QPoint(10, 20));
    EXPECT_EQ(popup.selectedRow(), 0);
    EXPECT_EQ(popup.window().bottomView().text(), QStringLiteral("one"));

    // Shown again without closing: the old items go, and the strip follows the new first row.
    popup.show(itemsOf({"three"}), &view, QPoint(30, 40));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.items().size(), 1);
    EXPECT_EQ(popup.window().pos(), QPoint(30, 40));
    EXPECT_EQ(popup.window().bottomView().text(), QStringLiteral("three"));

    // Without a selected row, choosing only closes.
    popup.window().tableView().selectionModel()->clearCurrentIndex();
    popup.insertSelectedItem();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.items().isEmpty());
}

TEST_F(AutocompleteWindowControllerTest, aTextThatDoesNotFitIsCutAndShownWholeAsAToolTip)
{
    // 120 letters make the text wider than the column, while "short" fits.
    const QString longText = QStringLiteral("INSERT INTO \"%1\" (\"a\",\"b\") VALUES(_,_);").arg(QString(120, u'x'));
    popup.show(itemsOf({"short", longText}), &view, QPoint(0, 0));
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.window().tableView().textElideMode(), Qt::ElideRight);
    // The row without a tip is asked first, because toolTipOver reads whichever tip is visible,
    // even one left from another row.
    EXPECT_EQ(toolTipOver(0), QString());
    EXPECT_EQ(toolTipOver(1), longText);
}

} // namespace
