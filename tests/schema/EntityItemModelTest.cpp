/*
 * Checks that the tree model turns a new entity list into row insertions, removals and moves, so
 * that views keep their state. The central helper holds a persistent index on each row, applies
 * the next list, and compares the outcome with a second model filled from scratch. One test feeds
 * it lists read from a real database before and after a schema change; another uses short letter
 * strings for exact control of the row order. The last test covers the case in which a reset is
 * expected.
 */
#include "schema/EntityItemModel.h"
#include "schema/EntityViewModel.h"

#include "support/SchemaTestSupport.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QSignalSpy>

using namespace schema_test;
using Kind = EntityType::Kind;

namespace {

class EntityItemModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QCoreApplication>("schema-model-tests"); }

    // A persistent index on every row, with the id it had and whether it
    // opened.
    struct Held
    {
        // Qt moves a persistent index along with its row and makes it invalid when the row is
        // removed or the model is reset, which is what the checks rely on.
        QPersistentModelIndex index;
        QString id;
        bool opens;
    };

    // Walks the tree depth first and adds a parent before its children. The caller starts it with
    // an invalid parent, which stands for the root.
    static void holdRows(const QAbstractItemModel &model, const QModelIndex &parent, std::vector<Held> &held)
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            held.push_back({index, index.data(EntityItemModel::IdRole).toString(), model.hasChildren(index)});
            holdRows(model, index, held);
        }
    }

    // Replaces the model's rows with `next` and checks that no reset was
    // needed, that the rows are those a new model shows, and that every row
    // kept is still at hand under the same index (a row that gains or loses
    // its children is replaced).
    static void expectUpdatedInPlace(EntityItemModel &model, const QList<EntityListItem> &next)
    {
        std::vector<Held> held;
        // The indexes have to be taken before setEntities, since they can only follow changes made
        // while they exist.
        holdRows(model, {}, held);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // setEntities returns true when it had to reset the model and false when it changed the
        // rows in place.
        EXPECT_FALSE(model.setEntities(next));
        EXPECT_EQ(resets.size(), 0);

        // Filled in a single step, this model has no earlier rows to reconcile, so it serves as
        // the expected result.
        EntityItemModel fresh;
        fresh.setEntities(next);
        EXPECT_EQ(modelLines(model), modelLines(fresh));

        for (const Held &row : held) {
            SCOPED_TRACE(row.id.toStdString());
            const QModelIndex found = fresh.indexOfId(row.id);
            // An index should survive exactly when its id is still there and the row still opens,
            // or still does not. From "a+bc" to "ab+c", a stops opening and b starts, so both of
            // their indexes become invalid, while c and the group keep theirs.
            EXPECT_EQ(row.index.isValid(), found.isValid() && fresh.hasChildren(found) == row.opens);
            if (row.index.isValid()) {
                // A valid index could still point at the wrong row after a faulty move, so the id
                // is compared too.
                EXPECT_EQ(row.index.data(EntityItemModel::IdRole).toString(), row.id);
            }
        }
    }

    // One group of leaves, one named by each of `letters`; a letter followed
    // by "+" is a row that opens, with no rows of its own.
    static QList<EntityListItem> groupOf(const char *letters)
    {
        QList<EntityListItem> rows;
        for (const char *c = letters; *c; ++c) {
            if (*c == '+') {
                // An empty list of children is not the same as none: the row opens but holds
                // nothing. The sign applies to the letter before it, so a string must not begin
                // with "+".
                rows.last().children = QList<EntityListItem>();
                continue;
            }
            const QString name = QString(QLatin1Char(*c));
            rows.append({name, name, EntityType::of(Kind::trigger), {}, {}});
        }
        // The group has the same id for any letters, even for an empty string, so two lists made
        // here share their top row.
        return {{QStringLiteral("group"), QStringLiteral("GROUP"), EntityType::of(Kind::main), rows, {}}};
    }
};

TEST_F(EntityItemModelTest, schemaChangesInsertRemoveAndMoveRowsWithoutAReset)
{
    struct Case
    {
        const char *change;
        const char *sql;
    };
    const Case cases[] = {
        {"a table added in the middle", "CREATE TABLE b2(x);"},
        {"a table removed", "DROP TABLE b1;"},
        {"a table renamed", "ALTER TABLE b1 RENAME TO z9;"},
        {"an index added", "CREATE INDEX b1_y ON b1(y);"},
        {"a trigger removed", "DROP TRIGGER a1_stamp;"},
        {"a column added", "ALTER TABLE c1 ADD COLUMN w INTEGER NOT NULL DEFAULT 0;"},
        {"columns reordered", "CREATE TABLE c1_new(z, x PRIMARY KEY, y REAL); DROP TABLE c1;"
                              "ALTER TABLE c1_new RENAME TO c1;"},
        {"every table gone", "DROP VIEW a1_names; DROP TABLE a1; DROP TABLE b1; DROP TABLE c1;"},
    };
    for (const Case &change : cases) {
        SCOPED_TRACE(change.change);
        // Built anew for each case, so one change does not affect the next.
        TestDatabase database("CREATE TABLE a1(id INTEGER PRIMARY KEY, name TEXT);"
                              "CREATE TABLE b1(x, y REFERENCES a1(id));"
                              "CREATE TABLE c1(x PRIMARY KEY, y, z);"
                              "CREATE INDEX a1_name ON a1(name); CREATE INDEX c1_yz ON c1(y, z DESC);"
                              "CREATE TRIGGER a1_stamp AFTER INSERT ON a1 BEGIN SELECT 1; END;"
                              "CREATE TRIGGER b1_stamp AFTER INSERT ON b1 BEGIN SELECT 1; END;"
                              "CREATE VIEW a1_names AS SELECT name FROM a1;");
        EntityViewModel viewModel(database.service->metadata());
        viewModel.loadEntities();
        ASSERT_TRUE(waitUntil([&] { return !viewModel.entities().isEmpty() && !viewModel.isLoading(); }));
        EntityItemModel model;
        // Listens to the model's signals and aborts the test if they contradict the rows, which
        // catches errors the final comparison could not see.
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // An empty model has no rows in common with the list, so the first filling is a reset.
        EXPECT_TRUE(model.setEntities(viewModel.entities()));

        runSql(database.path, change.sql);
        // Created after the first load, so the single signal awaited below belongs to the second
        // one.
        QSignalSpy published(&viewModel, &EntityViewModel::entitiesChanged);
        viewModel.loadEntities();
        ASSERT_TRUE(waitUntil([&] { return published.size() == 1; }));
        expectUpdatedInPlace(model, viewModel.entities());
    }
}

TEST_F(EntityItemModelTest, rowsInAnyNewOrderAreMovedInsertedAndRemovedInPlace)
{
    struct Case
    {
        const char *before;
        const char *after;
    };
    // The pairs cover one row moved to either end, a full reversal, and mixtures. From "abcdef" to
    // "fxdbyca", e is removed, x and y are inserted, and the others change their order. Even
    // "abcd" to "xyz", which shares no leaf, has to avoid a reset because the group stays.
    const Case cases[] = {
        {"abcde", "eabcd"},  {"abcde", "bcdea"}, {"abcde", "edcba"}, {"abcdef", "fxdbyca"},
        {"abcde", "acebd"},  {"abc", ""},        {"", "abc"},        {"a+bc", "ab+c"},
        {"ab+cd", "dcb+a"},  {"abcd", "xyz"},
    };
    for (const Case &change : cases) {
        SCOPED_TRACE(std::string(change.before) + " -> " + change.after);
        EntityItemModel model;
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setEntities(groupOf(change.before));
        expectUpdatedInPlace(model, groupOf(change.after));
    }
}

TEST_F(EntityItemModelTest, onlyATreeWithNoRowInCommonResetsTheModel)
{
    EntityItemModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    EXPECT_TRUE(model.setEntities(groupOf("ab")));
    QList<EntityListItem> other = groupOf("ab");
    // The leaves a and b keep their ids and only the row above them gets a new one, and that is
    // enough to cause a reset.
    other.first().id = QStringLiteral("another group");
    EXPECT_TRUE(model.setEntities(other));
    // One for the first filling and one for the replacement.
    EXPECT_EQ(resets.size(), 2);
    EXPECT_TRUE(model.indexOfId(QStringLiteral("another group")).isValid());
    EXPECT_FALSE(model.indexOfId(QStringLiteral("group")).isValid());
}

} // namespace
