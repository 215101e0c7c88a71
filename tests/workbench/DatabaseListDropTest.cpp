/*
 * Drops files on the database list of a project window and follows the add forms that result. A
 * drop fills the queue of pending files, and the first of them is offered through the sheet
 * navigator, which opens the form. Saving the form moves on to the next file, cancelling ends the
 * offers, and a new drop starts again from its own first file. With fifteen databases in the
 * project, the sheet shows the limit notice instead.
 */
#include "workbench/DatabaseListView.h"
#include "workbench/DroppedFileOffers.h"
#include "workbench/SheetHost.h"

#include "project/SheetNavigator.h"
#include "schema/DatabaseAddFormView.h"
#include "schema/DatabaseFormViewModel.h"
#include "widgets/DatabaseListLimit.h"

#include "support/DatabaseListTestSupport.h"

#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace workbench_test;
using Kind = SheetNavigator::Kind;

namespace {

class DatabaseListDropTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // Creates a real database or, with `database` false, a plain text file under that name, and
    // returns its local file URL.
    QUrl file(const QString &name, bool database = true)
    {
        const QString path = session.path(name);
        if (database) {
            createDatabase(path);
        } else {
            QFile text(path);
            EXPECT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("plain text");
        }
        return QUrl::fromLocalFile(path);
    }

    QUrl folder(const QString &name)
    {
        QDir(session.folder.path()).mkdir(name);
        return QUrl::fromLocalFile(session.path(name));
    }

    // Drags `urls` over the list and drops them; whether the drag was taken.
    static bool drop(ProjectWindow *window, const QList<QUrl> &urls)
    {
        // Item views receive their drag and drop events on the viewport, not on the list widget
        // itself.
        QWidget *viewport = sidebar(window).databaseList().viewport();
        QMimeData data;
        data.setUrls(urls);
        const QPoint point(10, 10);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        // A widget that refuses the drag enter gets no drop from Qt, so none is sent here either.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        return dropped.isAccepted();
    }

    // The file the add form is asked to open, or an empty URL if the navigator shows something
    // else.
    static QUrl offered(ProjectWindow *window)
    {
        const auto &destination = window->sheetNavigator().sheetDestination();
        return destination.kind == Kind::showAddDatabaseForm ? destination.fileToOpen : QUrl();
    }

    // Null both without a sheet and with one that holds no add form, such as the limit notice.
    static DatabaseAddFormView *form(ProjectWindow *window)
    {
        QDialog *sheet = sidebar(window).sheetHost().sheet();
        return sheet ? sheet->findChild<DatabaseAddFormView *>() : nullptr;
    }

    // The add form starts with the offered file and adds it.
    static void saveForm(ProjectWindow *window, const QUrl &url)
    {
        DatabaseAddFormView *add = form(window);
        // An ASSERT in a helper leaves the helper only; the calling test goes on.
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->viewModel().selectedFile(), url);
        auto *submit = add->findChild<QPushButton *>(QStringLiteral("form-submit"));
        ASSERT_TRUE(submit->isEnabled());
        submit->click();
        drainEvents();
    }

    static void cancelForm(ProjectWindow *window)
    {
        DatabaseAddFormView *add = form(window);
        ASSERT_NE(add, nullptr);
        add->findChild<QPushButton *>(QStringLiteral("form-cancel"))->click();
        drainEvents();
    }

    Session session;
};

TEST_F(DatabaseListDropTest, aDragWithoutDatabaseFilesIsRefused)
{
    ProjectWindow *window = session.openWindow();
    EXPECT_FALSE(drop(window, {file("notes.txt", false)}));
    // The folder has a database suffix. The drag may be taken or refused, as long as no file is
    // offered; the next line checks that no form was requested.
    EXPECT_FALSE(drop(window, {folder("folder.db")}) && offered(window).isValid());
    EXPECT_EQ(window->sheetNavigator().sheetDestination().kind, Kind::none);
}

TEST_F(DatabaseListDropTest, droppedDatabaseFilesAreOfferedOneAtATimeUntilCancelled)
{
    ProjectWindow *window = session.openWindow();
    const QUrl first = file("first.db");
    const QUrl second = file("second.sqlite");
    const QUrl third = file("third.sqlite3");

    ASSERT_TRUE(drop(window, {first, folder("some folder"), second, third}));
    // The folder between the files is dropped from the queue and the order is kept. The first file
    // stays pending while its form is open.
    EXPECT_EQ(sidebar(window).databaseListView().droppedFiles().pendingFiles(), (QList<QUrl>{first, second, third}));
    EXPECT_EQ(offered(window), first);
    ASSERT_NE(sidebar(window).sheetHost().sheet(), nullptr);

    saveForm(window, first);
    EXPECT_EQ(offered(window), second);
    ASSERT_NE(sidebar(window).sheetHost().sheet(), nullptr);

    cancelForm(window);
    drainEvents();
    EXPECT_EQ(window->sheetNavigator().sheetDestination().kind, Kind::none);
    // Only the saved file has left the queue; the cancelled one is still in it but is no longer
    // offered.
    EXPECT_EQ(sidebar(window).databaseListView().droppedFiles().pendingFiles(), (QList<QUrl>{second, third}));
    EXPECT_EQ(names(*window->document().project()), QStringList{"first.db"});

    // The same drop again is a drop of its own.
    ASSERT_TRUE(drop(window, {first, second, third}));
    // The first file is offered again although the project already contains it, and the two files
    // left over from the earlier drop do not come before it.
    EXPECT_EQ(offered(window), first);
    cancelForm(window);
    ASSERT_TRUE(drop(window, {first, second, third}));
    EXPECT_EQ(offered(window), first);
}

TEST_F(DatabaseListDropTest, aFullProjectShowsTheLimitNotice)
{
    QStringList databaseNames;
    // Fills the project so that adding one more file brings up the notice.
    for (int i = 0; i < 15; ++i)
        databaseNames.append(QStringLiteral("db %1").arg(i));
    ProjectWindow *window = session.openWindow(projectOf(session, databaseNames));

    ASSERT_TRUE(drop(window, {file("more.db")}));
    // The navigator still asks for the add form with the dropped file; what differs is the content
    // of the sheet.
    EXPECT_EQ(offered(window), QUrl::fromLocalFile(session.path("more.db")));
    QDialog *sheet = sidebar(window).sheetHost().sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->findChild<DatabaseListLimit *>(), nullptr);

    // Closing the notice adds nothing, so nothing more is offered.
    sheet->reject();
    drainEvents();
    EXPECT_EQ(window->sheetNavigator().sheetDestination().kind, Kind::none);
    EXPECT_EQ(window->document().project()->databases().size(), 15);
}

} // namespace
