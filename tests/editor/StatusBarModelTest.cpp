/*
 * Checks the defaults of a fresh StatusBarModel and that writes emit the change signals, setLines
 * even when the value stays the same.
 */
#include "editor/StatusBarModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

TEST(StatusBarModelTest, startsWithOneLineNoCaretCollapsedAndAutocommitOn)
{
    const StatusBarModel model;
    EXPECT_EQ(model.errorCount(), 0);
    EXPECT_EQ(model.warningCount(), 0);
    EXPECT_EQ(model.lines(), 1);
    EXPECT_EQ(model.currentLine(), std::nullopt);
    EXPECT_EQ(model.currentCol(), std::nullopt);
    EXPECT_FALSE(model.isExpanded());
    EXPECT_TRUE(model.isAutocommitOn());
}

TEST(StatusBarModelTest, everyWriteIsAnnouncedAlsoOfTheSameValue)
{
    StatusBarModel model;
    // The spies must be connected before the first write, since they record only later emissions.
    QSignalSpy lines(&model, &StatusBarModel::linesChanged);
    QSignalSpy column(&model, &StatusBarModel::currentColChanged);
    QSignalSpy autocommit(&model, &StatusBarModel::isAutocommitOnChanged);

    model.setLines(3);
    model.setLines(3);
    model.setCurrentCol(7);
    model.setAutocommitOn(false);

    ASSERT_EQ(lines.count(), 2);
    // Index 1 is the second emission, the one that repeats 3; its first argument carries the
    // value.
    EXPECT_EQ(lines.at(1).at(0).toInt(), 3);
    EXPECT_EQ(column.count(), 1);
    EXPECT_EQ(model.currentCol(), 7);
    EXPECT_EQ(autocommit.count(), 1);
    EXPECT_FALSE(model.isAutocommitOn());
}
