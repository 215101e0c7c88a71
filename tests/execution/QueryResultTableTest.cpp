/*
 * Tests the result grid from query to pixels: SQL goes through a result source into the view
 * model, and the table built on that model is checked for its cells, headers, column widths and
 * painting. Long values are shortened and line breaks replaced for display. Copying is tested both
 * by direct calls and through context menu events sent to the viewport. The model gets its result
 * before the table is constructed, and a later replacement in the model makes the table rebuild
 * itself.
 */
#include "execution/QueryResultTable.h"
#include "execution/QueryResultViewModel.h"

#include "support/ResultWidgetsSupport.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

using namespace execution_test;

namespace {

QAction *menuAction(const QueryResultTable &table, const QString &text)
{
    for (QAction *action : table.contextMenu()->actions())
        if (action->text() == text)
            return action;
    // A null return means that the menu has no such item, which callers can assert on before
    // triggering it.
    return nullptr;
}

QString cell(const QueryResultTable &table, int row, int column)
{
    return table.model()->data(table.model()->index(row, column)).toString();
}

} // namespace

class QueryResultTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("execution-widget-tests"); }
};

TEST_F(QueryResultTableTest, showsOneColumnPerResultColumnAndKeepsEqualNamesApart)
{
    ResultSource source;
    QueryResultViewModel model;
    model.setQueryResult(source.query(QStringLiteral("SELECT 1 AS a, 'two' AS a")));
    QueryResultTable table(&model);

    EXPECT_EQ(table.objectName(), QStringLiteral("query-result-table"));
    // Setting the result raises this flag, and building the table lowers it again, so a false
    // value here shows that the constructor has already loaded the rows.
    EXPECT_FALSE(model.actuallyNeedsReload());
    ASSERT_EQ(table.model()->columnCount(), 2);
    EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("a"));
    // Both columns are called "a", so a lookup by name could not tell them apart. The cells below
    // prove that each column keeps its own value.
    EXPECT_EQ(table.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("a"));
    EXPECT_EQ(cell(table, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(table, 0, 1), QStringLiteral("two"));
    EXPECT_EQ(table.verticalHeader()->defaultSectionSize(), QueryResultTable::rowHeight);
    // With fixed sections neither the user nor the content can change a row's height.
    EXPECT_EQ(table.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST_F(QueryResultTableTest, cutsCellTextsAfterAHundredCharacters)
{
    ResultSource source;
    QueryResultViewModel model;
    // hex(zeroblob(n)) is 2n zeros; "é" spelled as e and a combining accent
    // is one character of two code units.
    model.setQueryResult(source.query(QStringLiteral(
        "SELECT replace(hex(zeroblob(75)), '0', 'x'), replace(hex(zeroblob(50)), '0', 'y'), "
        "replace(hex(zeroblob(60)), '0', 'e' || char(769))")));
    QueryResultTable table(&model);

    // The three values have 150, 100 and 120 characters: one over the limit, one exactly at it and
    // left whole, and one made of two-unit characters. The last keeps 100 characters, that is 200
    // code units, so the cut counts what a reader sees and doesn't split an accent from its
    // letter.
    EXPECT_EQ(cell(table, 0, 0), QString(100, u'x'));
    EXPECT_EQ(cell(table, 0, 1), QString(100, u'y'));
    EXPECT_EQ(cell(table, 0, 2), QStringLiteral("e\u0301").repeated(100));
}

TEST_F(QueryResultTableTest, rebuildsOnlyWhenTheResultIsReplaced)
{
    ResultSource source;
    QueryResultViewModel model;
    model.setQueryResult(source.query(QStringLiteral("SELECT 1 AS a")));
    QueryResultTable table(&model);
    ASSERT_EQ(table.model()->columnCount(), 1);

    // Taking the rows away from the shared result object must not empty the table. Only a new
    // result set on the model triggers a rebuild, as the next step shows.
    model.queryResult()->setElements(nullptr);
    EXPECT_EQ(table.model()->rowCount(), 1) << "the table shows the snapshot it was given";
    model.setQueryResult(source.query(QStringLiteral("SELECT 1 AS a, 2 AS b UNION ALL SELECT 3, 4")));
    EXPECT_EQ(table.model()->columnCount(), 2);
    EXPECT_EQ(table.model()->rowCount(), 2);
}

TEST_F(QueryResultTableTest, copiesTheClickedValueOrRowAsCsv)
{
    ResultSource source;
    QueryResultViewModel model;
    model.setQueryResult(
        source.query(QStringLiteral("SELECT NULL, x'0102030405060708090a0b0c', 1, 'a,b', 'x\"y', 'l' || char(10) || 'm', "
                                    "'c' || char(13) || 'r'")));
    QueryResultTable table(&model);

    struct Case {
        int column;
        const char *text;
    };
    // A single value is copied as plain text: "a,b" gets no CSV quotes. NULL and blobs have no
    // text of their own, so a placeholder is copied, for blobs with the byte count.
    for (const Case c : {Case{0, "NULL"}, Case{1, "BLOB [12 bytes]"}, Case{3, "a,b"}}) {
        table.copyColumnValue({0, c.column});
        EXPECT_EQ(clipboardText(), QString::fromUtf8(c.text)) << c.column;
    }
    // The clicked column plays no part here; the whole row is copied. Fields with a comma, a
    // quote, a line feed or a carriage return are quoted, inner quotes are doubled, and the row
    // ends with CR LF.
    table.copyRow({0, 2});
    EXPECT_EQ(clipboardText(),
              QStringLiteral("NULL,BLOB [12 bytes],1,\"a,b\",\"x\"\"y\",\"l\nm\",\"c\rr\"\r\n"));
}

TEST_F(QueryResultTableTest, theMenuCopiesNothingOutsideTheCells)
{
    ResultSource source;
    QueryResultViewModel model;
    model.setQueryResult(source.query(QStringLiteral("SELECT 1 AS a, 2 AS b")));
    QueryResultTable table(&model);
    // A stretched last section would fill the width, and x = 400 would then lie inside a cell. Two
    // columns of 50 pixels leave everything beyond about x = 100 empty.
    table.horizontalHeader()->setStretchLastSection(false);
    table.resize(600, 300);
    table.setColumnWidth(0, 50);
    table.setColumnWidth(1, 50);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));

    const int rowMiddle = table.rowViewportPosition(0) + QueryResultTable::rowHeight / 2;
    struct Case {
        const char *where;
        QPoint position;
        QueryResultCell cell;
    };
    // To the right of the columns the row is still known, but the column is -1. "Copy row as CSV"
    // must do nothing there either, although row 0 could be copied.
    for (const Case &c : {Case{"right of the columns", QPoint(400, rowMiddle), QueryResultCell{0, -1}},
                          Case{"below the rows", QPoint(20, 250), QueryResultCell{-1, -1}}}) {
        for (const QString &item : {QStringLiteral("Copy column value"), QStringLiteral("Copy row as CSV")}) {
            QGuiApplication::clipboard()->setText(QStringLiteral("unchanged"));
            // The event goes to the viewport in viewport coordinates, so it takes the same way as
            // a real right click, including the step that works out the menu's cell.
            QContextMenuEvent event(QContextMenuEvent::Mouse, c.position, table.viewport()->mapToGlobal(c.position));
            QCoreApplication::sendEvent(table.viewport(), &event);
            EXPECT_EQ(table.menuCell(), c.cell) << c.where;
            ASSERT_TRUE(menuAction(table, item));
            menuAction(table, item)->trigger();
            table.contextMenu()->close();
            EXPECT_EQ(clipboardText(), QStringLiteral("unchanged")) << c.where << " " << item.toStdString();
        }
    }

    // The same steps inside a cell do copy. This shows that the clipboard stayed unchanged above
    // because of the position and not because the menu items do nothing.
    const QPoint inCell(20, rowMiddle);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inCell, table.viewport()->mapToGlobal(inCell));
    QCoreApplication::sendEvent(table.viewport(), &event);
    menuAction(table, QStringLiteral("Copy row as CSV"))->trigger();
    table.contextMenu()->close();
    EXPECT_EQ(clipboardText(), QStringLiteral("1,2\r\n"));
}

TEST_F(QueryResultTableTest, aValueWithLineBreaksIsShownOnOneLineWithAMarkPerBreak)
{
    ResultSource source;
    QueryResultViewModel model;
    model.setQueryResult(source.query(QStringLiteral(
        "SELECT char(10) || 'after a blank first line', 'a' || char(13, 10) || 'b' || char(13) || 'c' || char(10, 10) "
        "|| 'd', 'x' || char(8232) || 'y', char(65279) || 'bom'")));
    QueryResultTable table(&model);
    const QString mark(QueryResultTableModel::lineBreakMark);
    EXPECT_EQ(cell(table, 0, 0), mark + QStringLiteral("after a blank first line"));
    // CR LF counts as one break and gives one mark, a lone CR gives one, and two line feeds give
    // two. The next value shows that U+2028, written as char(8232), is also a break.
    EXPECT_EQ(cell(table, 0, 1), QStringLiteral("a") + mark + QStringLiteral("b") + mark + QStringLiteral("c") + mark +
                                     mark + QStringLiteral("d"));
    EXPECT_EQ(cell(table, 0, 2), QStringLiteral("x") + mark + QStringLiteral("y"));
    EXPECT_EQ(cell(table, 0, 3), QChar(0xFEFF) + QStringLiteral("bom")) << "a leading U+FEFF stays";

    // Painted, the cell holds one line of text and the mark, never blank.
    table.resize(900, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // The first value begins with a line break, so this cell would look blank if its text were
    // painted with the break in it.
    const QRect first = table.visualRect(table.model()->index(0, 0));
    const QImage image = table.viewport()->grab(first).toImage();
    // Rows of pixels with ink, each against its own background (the style
    // may shade the row), away from the cell's edges.
    int inkRows = 0;
    for (int y = 2; y < image.height() - 2; ++y) {
        const QRgb background = image.pixel(image.width() - 3, y);
        bool ink = false;
        for (int x = 3; x < image.width() - 3 && !ink; ++x)
            ink = image.pixel(x, y) != background;
        inkRows += ink ? 1 : 0;
    }
    EXPECT_GT(inkRows, 0) << "the cell is not empty";
    // A second line of text would ink more pixel rows than the height of one line in the table's
    // font.
    EXPECT_LE(inkRows, table.fontMetrics().height()) << "one line of text";
}

TEST_F(QueryResultTableTest, columnsFitTheirHeaderAndFirstValuesWithinAMaximum)
{
    ResultSource source;
    QueryResultViewModel model;
    model.setQueryResult(source.query(QStringLiteral(
        "SELECT 1 AS id, 'a rather longer value than its header' AS name, "
        "replace(hex(zeroblob(200)), '0', 'w') AS wide, 2 AS a_long_header_for_a_small_value, 3 AS last")));
    QueryResultTable table(&model);
    table.resize(3000, 300);
    table.show();
    QHeaderView *header = table.horizontalHeader();
    // The header may use another font than the cells, so each text is measured with the font it is
    // drawn in.
    const QFontMetrics metrics(table.font());
    const QFontMetrics headerMetrics(header->font());
    EXPECT_LT(header->sectionSize(0), 100) << "a short column stays narrow";
    EXPECT_GE(header->sectionSize(1), metrics.horizontalAdvance(QStringLiteral("a rather longer value than its header")));
    // The value has 400 letters, far wider than the limit, so fitting stops exactly at the
    // maximum.
    EXPECT_EQ(header->sectionSize(2), QueryResultTable::maximumFittedColumnWidth);
    EXPECT_GE(header->sectionSize(3), headerMetrics.horizontalAdvance(QStringLiteral("a_long_header_for_a_small_value")));

    // The maximum holds for the automatic fit only. Set as the header's own maximum section size,
    // it would hold back this resize as well.
    header->resizeSection(2, 700);
    EXPECT_EQ(header->sectionSize(2), 700) << "the user can still widen a column";
}
