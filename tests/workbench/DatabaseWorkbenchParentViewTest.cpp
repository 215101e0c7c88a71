/*
 * Drives the frame that stands around one database's workbench and reads the outcome from its
 * widgets. FrameSession supplies the databases, the frames and the changesDone counter, and the
 * tests act through the tab bar, the editor, the warning bar or the inspector binding. A reachable
 * database gets a main view with at least one tab, while an unreachable one gets a notice and
 * neither tabs nor a tab bar. Tests that touch the main view assert that it exists first, because
 * the later lines dereference it.
 */
#include "workbench/DatabaseWorkbenchParentView.h"
#include "workbench/InspectorBinding.h"
#include "workbench/TabItemView.h"
#include "workbench/WarningBarRow.h"

#include "database_service/SQLOperationResult.h"
#include "editor/EditorTextView.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "execution/OperationResultsViewModel.h"
#include "project/WarningBar.h"
#include "widgets/PlaceholderView.h"

#include "support/WorkbenchFrameTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QToolButton>
#include <QtTest/QTest>

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace workbench_test;

namespace {

class DatabaseWorkbenchParentViewTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so a session and its change count never carry
    // over from one test to the next.
    FrameSession session;
};

TEST_F(DatabaseWorkbenchParentViewTest, anUnreachableDatabaseShowsWhereItWasLooked)
{
    // Nothing here creates this file. The space in the folder name is there on purpose: it makes
    // the encoded path differ from the plain one.
    const QString movedAway = session.path(QStringLiteral("moved away/shop.sqlite"));
    const struct
    {
        const char *what;
        std::shared_ptr<Database> database;
        QString title;
    } cases[] = {
        {"a file moved away: the path keeps its escapes",
         FrameSession::databaseAt(QUrl::fromLocalFile(movedAway), QStringLiteral("Shop")),
         QStringLiteral("Database Shop at ") + QUrl::fromLocalFile(movedAway).path(QUrl::FullyEncoded) +
             QStringLiteral(" is unavailable")},
        {"no local file",
         FrameSession::databaseAt(QUrl(QStringLiteral("https://example.com/shop.sqlite")), QStringLiteral("Web")),
         QStringLiteral("Database Web at file path unknown is unavailable")},
    };
    // Each case gets its own frame from the same session, so the change count checked after the
    // loop covers both.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        const auto frame = session.frame(entry.database);
        // The view is looked up again on each poll because it may not exist yet when the frame is
        // returned. Checking the pointer first keeps the poll from dereferencing null.
        ASSERT_TRUE(waitFor([&] { return frame->unavailableView() && frame->unavailableView()->isVisible(); }));
        EXPECT_EQ(frame->unavailableView()->title(), entry.title);
        // The whole message is in the title, so the subtitle must be absent, which is not the same
        // as an empty string.
        EXPECT_EQ(frame->unavailableView()->subtitle(), std::nullopt);
        EXPECT_EQ(frame->tabBar(), nullptr);
        // No workbench, so no tab was made either.
        EXPECT_TRUE(entry.database->editors().isEmpty());
    }
    EXPECT_TRUE(session.changesDone == 0);
    // Checks the test data itself: if the path held nothing to escape, the first case would pass
    // with a decoded path as well.
    EXPECT_TRUE(QUrl::fromLocalFile(movedAway).path(QUrl::FullyEncoded).contains(QStringLiteral("moved%20away")));
}

TEST_F(DatabaseWorkbenchParentViewTest, aDatabaseWithoutTabsGetsAnEmptySQLTabWithItsEditor)
{
    const auto database = session.database(QStringLiteral("shop.sqlite"));
    const auto frame = session.frame(database);
    DatabaseWorkbenchMainView *main = FrameSession::mainView(*frame);
    ASSERT_NE(main, nullptr);
    // The size has to be exactly one before first() is used below, since first() on an empty list
    // is not allowed.
    ASSERT_EQ(database->editors().size(), 1);
    EXPECT_EQ(database->editors().first()->label(), QStringLiteral("SQL"));
    EXPECT_TRUE(database->editors().first()->sql().isEmpty());
    ASSERT_NE(main->editor(), nullptr);
    // The editor has to work on the tab that is in the database's list, otherwise typed text would
    // go to content the document doesn't hold.
    EXPECT_EQ(main->editor()->coordinator().configuration().editorContent, database->editors().first());
    EXPECT_EQ(main->editor()->coordinator().configuration().databaseId, database->id());
    // Making the tab is no edit of the document.
    EXPECT_EQ(session.changesDone, 0);
}

TEST_F(DatabaseWorkbenchParentViewTest, typingInTheEditorWritesTheTabAndCountsAnEdit)
{
    const auto tab = editorTab(QStringLiteral("Query"), QStringLiteral("SELECT 1;"));
    const auto frame = session.frame(session.database(QStringLiteral("shop.sqlite"), {tab}));
    DatabaseWorkbenchMainView *main = FrameSession::mainView(*frame);
    ASSERT_NE(main, nullptr);
    EditorTextView &text = main->editor()->textView();
    EXPECT_EQ(text.toPlainText(), QStringLiteral("SELECT 1;"));
    // The cursor is built on the editor's document but moves nothing on screen until setTextCursor
    // hands it back to the view.
    QTextCursor caret(text.document());
    // Position 8 of "SELECT 1;" lies between the 1 (at index 7) and the semicolon, so typing 0
    // there gives "SELECT 10;".
    caret.setPosition(8);
    text.setTextCursor(caret);
    QTest::keyClicks(&text, QStringLiteral("0"));
    EXPECT_EQ(tab->sql(), QStringLiteral("SELECT 10;"));
    // One keystroke counts as one edit; loading the tab's text into the editor must not have added
    // another.
    EXPECT_EQ(session.changesDone, 1);
}

TEST_F(DatabaseWorkbenchParentViewTest, eachTabShowsTheResultsOfItsOwnLatestRun)
{
    const auto first = editorTab(QStringLiteral("A"));
    const auto second = editorTab(QStringLiteral("B"));
    const auto third = editorTab(QStringLiteral("C"));
    const auto database = session.database(QStringLiteral("shop.sqlite"), {first, second, third});
    const auto frame = session.frame(database);
    ASSERT_NE(FrameSession::mainView(*frame), nullptr);
    // An empty result is enough, because the test follows the identity of this object and not its
    // content.
    const auto shown = std::make_shared<SQLOperationResult>();
    // Published while the first tab is on show, so the result belongs to that tab. The checks
    // below rely on this.
    frame->model().publish(shown, database->id());

    // A tab closed in the background leaves the shown tab and its results.
    frame->tabBar()->closeTab(third->id());
    // Lets the work queued by the closing run, so that a late change of selection or result would
    // show up in the next two checks.
    drainEvents();
    EXPECT_EQ(frame->model().operationResult(), shown);
    EXPECT_EQ(FrameSession::mainView(*frame)->tabItem(), first);

    // A tab that never ran shows none; the first tab shows its own again.
    frame->tabBar()->setSelection(second->id());
    EXPECT_EQ(FrameSession::mainView(*frame)->tabItem(), second);
    // The second tab must have a result object of its own, and an empty one. Comparing pointers
    // alone would not show that it holds no results.
    EXPECT_NE(frame->model().operationResult(), shown);
    EXPECT_TRUE(frame->model().operationResult()->results().empty());
    frame->tabBar()->setSelection(first->id());
    EXPECT_EQ(FrameSession::mainView(*frame)->tabItem(), first);
    // The same object must come back, not an equal copy and not a fresh run.
    EXPECT_EQ(frame->model().operationResult(), shown);
}

TEST_F(DatabaseWorkbenchParentViewTest, theWarningBarShowsItsMessageAndItsCloseButtonKeepsIt)
{
    const auto frame = session.frame(session.database(QStringLiteral("shop.sqlite")));
    ASSERT_NE(FrameSession::mainView(*frame), nullptr);
    WarningBarRow *row = frame->warningBarRow();
    ASSERT_NE(row, nullptr);
    // The row exists from the start and is only hidden, so the pointer taken above stays in use
    // for the whole test.
    EXPECT_FALSE(row->isVisible());
    frame->warningBar().setMessage(QStringLiteral("Query execution was cancelled!"));
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->message(), QStringLiteral("Query execution was cancelled!"));
    EXPECT_EQ(row->height(), WarningBarRow::rowHeight);

    // The button is found by its object name; a different name would make findChild return null
    // and this line crash.
    row->findChild<QToolButton *>(QStringLiteral("warning-bar-close"))->click();
    EXPECT_FALSE(row->isVisible());
    // Closing hides the row but leaves the message in the model, so visibility can't be derived
    // from whether there is a message.
    EXPECT_EQ(frame->warningBar().message(), QStringLiteral("Query execution was cancelled!"));
}

TEST_F(DatabaseWorkbenchParentViewTest, theInspectorColumnShowsWhileTheInspectorIsOpen)
{
    const auto frame = session.frame(session.database(QStringLiteral("shop.sqlite")));
    ASSERT_NE(FrameSession::mainView(*frame), nullptr);
    EXPECT_EQ(frame->inspectorColumn(), nullptr);
    // The second state is set while the first is still open, so this also covers changing the
    // inspector's content without hiding it in between.
    for (const InspectorState &state :
         {InspectorState::docs(), InspectorState::cellContent(QStringLiteral("42"), RowFieldType::int_)}) {
        frame->showInspector().setValue(state);
        ASSERT_NE(frame->inspectorColumn(), nullptr);
        EXPECT_TRUE(frame->inspectorColumn()->isVisible());
        EXPECT_GE(frame->inspectorColumn()->minimumWidth(), 300);
    }
    frame->showInspector().setValue(InspectorState::hidden());
    // Hiding takes the column away altogether: the accessor returns null again, as it did before
    // the first opening.
    EXPECT_EQ(frame->inspectorColumn(), nullptr);
}

TEST_F(DatabaseWorkbenchParentViewTest, theInspectorNeverWidensTheWindowPastTheScreenNorKeepsItWider)
{
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Leaves 40 pixels beside the left column's minimum, far less than the 300 the inspector
    // column needs at least.
    const int narrow = DatabaseWorkbenchParentView::minimumLeftColumnWidth + 40;
    const struct {
        int width;
        // The upper limit for the width with the column open. In the first case it equals the
        // starting width, so no growth is allowed; in the second it permits 300 pixels more.
        int widest;
        const char *what;
    } cases[] = {
        {screenWidth + 100, screenWidth + 100, "room beside the left column: the window keeps its width"},
        {narrow, narrow + 300, "too narrow for any column: it grows, then shrinks back"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto frame = session.frame(session.database(QStringLiteral("shop.sqlite")));
        ASSERT_NE(FrameSession::mainView(*frame), nullptr);
        frame->resize(c.width, 700);
        // The resize has to take effect first, since the width reached here is the one the window
        // must return to at the end.
        ASSERT_TRUE(waitFor([&] { return frame->width() == c.width; }));
        frame->showInspector().setValue(InspectorState::cellContent(QStringLiteral("42"), RowFieldType::int_));
        ASSERT_NE(frame->inspectorColumn(), nullptr);
        // Wait until the window's layout has taken the column in.
        ASSERT_TRUE(waitFor([&] {
            return frame->inspectorColumn()->width() >= frame->inspectorColumn()->minimumWidth() &&
                   frame->width() >= frame->minimumSizeHint().width();
        }));
        // The platform may still be delivering the window's growth: hide the
        // column once the width has stayed the same for a few turns.
        int settled = 0;
        // The baseline for the settling check. A changed reading resets the count, so five equal
        // readings in a row are needed, about 100 ms at 20 ms each, and the native window must
        // report the same width as the widget.
        int lastWidth = frame->width();
        ASSERT_TRUE(waitFor([&] {
            QTest::qWait(20);
            settled = frame->width() == lastWidth ? settled + 1 : 0;
            lastWidth = frame->width();
            return settled >= 5 && frame->windowHandle() && frame->windowHandle()->width() == frame->width();
        }));
        EXPECT_LE(frame->width(), c.widest);
        frame->showInspector().setValue(InspectorState::hidden());
        // Shrinking back may take some turns of the event loop, hence the wait. On failure the
        // width actually reached is printed.
        EXPECT_TRUE(waitFor([&] { return frame->width() == c.width; })) << frame->width();
    }
}

} // namespace
