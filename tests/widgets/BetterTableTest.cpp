/*
 * Exercises the table from its row factory up to mouse input. A ListRowFactory supplies the cells,
 * a view model joins it with the columns, and BetterTable shows both and reports clicks through
 * its callbacks. Cell texts encode their column and row, so a wrong mapping shows up in the text.
 * Tests that send mouse events or depend on a live view use shownTable; the others read the model
 * of a table that is not shown.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/BetterTable.h"
#include "widgets/BetterTableItemModel.h"

#include <QHeaderView>
#include <QMenu>

#include <memory>

class BetterTableTest : public widget_test::WidgetTest
{
};

namespace {

// Rows whose cells read "<column>:<row>"; the row count can change between
// reloads.
class ListRowFactory : public BetterTableViewRowFactory
{
public:
    explicit ListRowFactory(int rows) : rows(rows) {}

    [[nodiscard]] int numberOfRows() const override { return rows; }
    [[nodiscard]] QVariant data(const QString &columnIdentifier, int row, int role) const override
    {
        // The row check matters after rows has been lowered, when the table may still ask for a
        // row that is gone. The number column is left empty here because the table numbers its
        // rows itself.
        if (role != Qt::DisplayRole || row >= rows || columnIdentifier == BetterTable::numberColumnIdentifier)
            return {};
        return columnIdentifier + QLatin1Char(':') + QString::number(row);
    }

    // Public so that a test can change it behind the table's back and then ask for a reload.
    int rows;
};

// The model shares ownership of the factory, so a test can reach it later through rowFactory().
std::shared_ptr<BetterTableViewModel> makeModel(int rows, QList<BetterTableColumn> columns)
{
    return std::make_shared<BetterTableViewModel>(std::make_shared<ListRowFactory>(rows), std::move(columns));
}

QList<BetterTableColumn> threeColumns()
{
    // The third value is the width in pixels. Columns with nullopt get the header's default
    // section size.
    return {{QStringLiteral("name"), QStringLiteral("Name"), 80},
            {QStringLiteral("kind"), QStringLiteral("Kind"), std::nullopt},
            {QStringLiteral("rows"), QStringLiteral("Rows"), std::nullopt}};
}

QString headerTitle(const BetterTable &table, int column)
{
    return table.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant cell(const BetterTable &table, int row, int column, int role = Qt::DisplayRole)
{
    return table.model()->index(row, column).data(role);
}

// A table at a size that shows all rows and leaves room below them.
std::unique_ptr<BetterTable> shownTable(std::shared_ptr<BetterTableViewModel> model, BetterTableCallbacks callbacks)
{
    // The second argument asks for the row number column, so in these tables the data columns
    // start at index 1.
    auto table = std::make_unique<BetterTable>(std::move(model), true, std::move(callbacks));
    table->resize(400, 300);
    table->show();
    // Mouse positions are only meaningful once the window is laid out. The check is EXPECT, since
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    return table;
}

} // namespace

TEST_F(BetterTableTest, numberedTableLeadsWithTheNarrowRowNumberColumn)
{
    BetterTable table(makeModel(3, threeColumns()), true);

    // Three data columns plus the number column in front.
    ASSERT_EQ(table.model()->columnCount(), 4);
    EXPECT_EQ(table.columnIdentifier(0), QStringLiteral("__number_column"));
    EXPECT_EQ(BetterTable::numberColumnIdentifier, QStringLiteral("__number_column"));
    EXPECT_EQ(headerTitle(table, 0), QString());
    EXPECT_EQ(table.columnWidth(0), 20);
    EXPECT_EQ(table.columnWidth(1), 80);
    // "Kind" has no width of its own. The last column is not measured because it stretches to fill
    // the header.
    EXPECT_EQ(table.columnWidth(2), table.horizontalHeader()->defaultSectionSize());
    EXPECT_TRUE(table.horizontalHeader()->stretchLastSection());
    EXPECT_EQ(headerTitle(table, 1), QStringLiteral("Name"));
    // Indexes count the number column, so "rows", third in the list, is at 3. An unknown
    // identifier gives -1.
    EXPECT_EQ(table.columnIndex(QStringLiteral("rows")), 3);
    EXPECT_EQ(table.columnIndex(QStringLiteral("missing")), -1);
}

TEST_F(BetterTableTest, plainTableShowsOnlyTheDataColumns)
{
    // Without the number column the data columns move down by one, and "name" is at 0.
    BetterTable table(makeModel(3, threeColumns()), false);

    ASSERT_EQ(table.model()->columnCount(), 3);
    EXPECT_EQ(table.columnIdentifier(0), QStringLiteral("name"));
    EXPECT_EQ(cell(table, 2, 0).toString(), QStringLiteral("name:2"));
}

TEST_F(BetterTableTest, rowsAreNumberedFromOneAndFixedAtTwentySixPixels)
{
    BetterTable table(makeModel(3, threeColumns()), true);

    EXPECT_FALSE(table.verticalHeader()->isVisible());
    EXPECT_EQ(table.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_TRUE(table.alternatingRowColors());
    for (int row = 0; row < 3; ++row) {
        // Numbers shown to the user start at 1, while the rows passed to the factory start at 0.
        EXPECT_EQ(cell(table, row, 0).toInt(), row + 1);
        EXPECT_EQ(cell(table, row, 1).toString(), QStringLiteral("name:%1").arg(row));
        EXPECT_EQ(table.rowHeight(row), 26);
        // Without an isEmphasizedRow callback, these rows all count as emphasized.
        EXPECT_TRUE(cell(table, row, 1, BetterTableItemModel::emphasizedRole).toBool()) << row;
    }
}

TEST_F(BetterTableTest, rowsThatAreNotEmphasizedAreDimmed)
{
    BetterTableCallbacks callbacks;
    // Only row 1 is dimmed, which leaves row 0 for comparison.
    callbacks.isEmphasizedRow = [](int row) { return row != 1; };
    BetterTable table(makeModel(3, threeColumns()), true, callbacks);

    EXPECT_TRUE(cell(table, 0, 1, BetterTableItemModel::emphasizedRole).toBool());
    EXPECT_FALSE(cell(table, 1, 1, BetterTableItemModel::emphasizedRole).toBool());
    // An emphasized row gives no colour at all, so the view keeps using its own palette.
    EXPECT_FALSE(cell(table, 0, 1, Qt::ForegroundRole).isValid());
    EXPECT_EQ(cell(table, 1, 1, Qt::ForegroundRole).value<QColor>(),
              QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

TEST_F(BetterTableTest, doubleClickReportsTheRowUnderThePointer)
{
    struct Case
    {
        const char *name;
        int row; // -1: below the last row
    };
    for (const Case &c : {Case{"first row", 0}, Case{"last row", 2}, Case{"below the rows", -1}}) {
        QList<int> clicked;
        BetterTableCallbacks callbacks;
        callbacks.onDoubleClickRow = [&clicked](int row) { clicked.append(row); };
        auto table = shownTable(makeModel(3, threeColumns()), callbacks);

        // Row 2 starts at 52 and ends at 78. Adding three row heights to its start gives 130,
        // which is below the last row but still inside the 300 pixel high table.
        const QPoint position = c.row >= 0 ? table->visualRect(table->model()->index(c.row, 1)).center()
                                           : QPoint(30, table->rowViewportPosition(2) + 3 * BetterTable::fixedRowHeight);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, position);

        // A double-click below the rows is reported as well, with -1, so a callback has to expect
        // that value. Comparing the whole list also shows that it is called once.
        EXPECT_EQ(clicked, QList<int>{c.row}) << c.name;
        EXPECT_EQ(table->clickedRow(), c.row) << c.name;
    }
}

TEST_F(BetterTableTest, selectingARowCallsOnSelectRowAndSelectsIt)
{
    QList<int> selected;
    BetterTableCallbacks callbacks;
    callbacks.onSelectRow = [&selected](int row) { selected.append(row); };
    auto table = shownTable(makeModel(3, threeColumns()), callbacks);

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 1)).center());

    EXPECT_EQ(selected, QList<int>{2});
    // The callback comes in addition to the normal selection and does not replace it.
    EXPECT_TRUE(table->selectionModel()->isRowSelected(2, {}));
}

TEST_F(BetterTableTest, selectingWithoutACallbackStillSelects)
{
    // An empty callback struct is valid, and the table must not depend on onSelectRow being set.
    auto table = shownTable(makeModel(3, threeColumns()), {});

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 1)).center());

    EXPECT_TRUE(table->selectionModel()->isRowSelected(1, {}));
}

TEST_F(BetterTableTest, factoryWithoutRowsGivesAnEmptyTableWithItsHeader)
{
    auto table = shownTable(makeModel(0, threeColumns()), {});

    EXPECT_EQ(table->model()->rowCount(), 0);
    // The columns come from the model and not from the rows, so the header stays complete at zero
    // rows.
    EXPECT_EQ(table->model()->columnCount(), 4);
    EXPECT_TRUE(table->horizontalHeader()->isVisible());
    EXPECT_EQ(headerTitle(*table, 3), QStringLiteral("Rows"));
}

TEST_F(BetterTableTest, contextMenuOnlyWhenTheFactoryMakesOne)
{
    struct Case
    {
        const char *name;
        bool hasFactory;
        bool makesMenu;
    };
    for (const Case &c : {Case{"no factory", false, false}, Case{"factory without menu", true, false},
                          Case{"factory with menu", true, true}}) {
        BetterTableCallbacks callbacks;
        QMenu *made = nullptr;
        if (c.hasFactory) {
            // Keeps the returned pointer in made, so the checks below can compare it with the menu
            // the table holds. A factory may return null.
            callbacks.tableMenuFactory = [&made, &c](BetterTable *) {
                made = c.makesMenu ? new QMenu : nullptr;
                return made;
            };
        }
        BetterTable table(makeModel(3, threeColumns()), true, callbacks);

        EXPECT_EQ(table.tableMenu(), made) << c.name;
        // Having a factory is not enough. Only a real menu turns the custom context menu on.
        EXPECT_EQ(table.contextMenuPolicy(), c.makesMenu ? Qt::CustomContextMenu : Qt::NoContextMenu) << c.name;
        if (made) {
            // The table becomes the menu's parent and deletes it, so the test must not.
            EXPECT_EQ(made->parent(), &table) << c.name;
        }
    }
}

TEST_F(BetterTableTest, updateTakesTheNewModelAndTheNewCallbacks)
{
    QList<int> first;
    QList<int> second;
    BetterTableCallbacks oldCallbacks;
    oldCallbacks.onDoubleClickRow = [&first](int row) { first.append(row); };
    auto table = shownTable(makeModel(2, {{QStringLiteral("x"), QStringLiteral("X"), std::nullopt}}), oldCallbacks);

    BetterTableCallbacks newCallbacks;
    newCallbacks.onDoubleClickRow = [&second](int row) { second.append(row); };
    newCallbacks.isEmphasizedRow = [](int) { return false; };
    // Differs from the old model in columns, widths and row count, so a part left over from before
    // would be noticed.
    auto newModel = makeModel(5, {{QStringLiteral("y"), QStringLiteral("Y"), 60}, {QStringLiteral("z"), QStringLiteral("Z"), std::nullopt}});
    table->updateTable(newModel, newCallbacks);

    EXPECT_EQ(table->viewModel(), newModel);
    // The number column survives the update: 1 + 2 = 3 columns, with "y" at 1 and "z" at 2.
    ASSERT_EQ(table->model()->columnCount(), 3);
    EXPECT_EQ(table->columnIdentifier(1), QStringLiteral("y"));
    EXPECT_EQ(table->columnWidth(1), 60);
    EXPECT_EQ(table->model()->rowCount(), 5);
    EXPECT_EQ(cell(*table, 4, 2).toString(), QStringLiteral("z:4"));
    EXPECT_FALSE(cell(*table, 0, 1, BetterTableItemModel::emphasizedRole).toBool());

    // The old callback must stay silent, which shows that callbacks are replaced and not added.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(3, 1)).center());
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, QList<int>{3});
}

TEST_F(BetterTableTest, updateWithTheSameModelReloadsRowsAndKeepsColumnWidths)
{
    auto model = makeModel(3, threeColumns());
    auto table = shownTable(model, {});
    // Set by hand to 150, unlike the 80 in the column list, so a reset to the model's width would
    // be visible.
    table->setColumnWidth(1, 150);
    table->selectRow(1);

    // The cast holds because makeModel creates no other kind of factory. The table learns of the
    // new count only through the update below.
    static_cast<ListRowFactory &>(*model->rowFactory()).rows = 6;
    table->updateTable(model, {});

    EXPECT_EQ(table->model()->rowCount(), 6);
    EXPECT_EQ(cell(*table, 5, 0).toInt(), 6);
    // The same model object means the same columns, so a width chosen by the user and the selected
    // row outlast the reload.
    EXPECT_EQ(table->columnWidth(1), 150);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(1, {}));

    static_cast<ListRowFactory &>(*model->rowFactory()).rows = 1;
    // A plain reload also reads the count again, here from 6 down to 1.
    table->reload();
    EXPECT_EQ(table->model()->rowCount(), 1);
}

TEST_F(BetterTableTest, viewModelCarriesItsValuesForItsOwner)
{
    // Two models with equal contents still get different ids, so an id tells models apart where
    // their columns cannot.
    const auto model = makeModel(1, threeColumns());
    const auto other = makeModel(1, threeColumns());

    EXPECT_FALSE(model->id().isNull());
    EXPECT_NE(model->id(), other->id());
    EXPECT_EQ(model->columns(), threeColumns());
    EXPECT_EQ(model->scrollToIndex(), std::nullopt);
    EXPECT_FALSE(model->isVisibleOnlyReloadNeeded());
}
