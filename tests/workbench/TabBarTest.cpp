/*
 * Drives a shown TabBar over a database whose tabs the test chooses, and checks that the bar, the
 * tab list in the database and the content widget stay in step. Calling bar() fills both database
 * and m_bar, so the helpers that read labels, selection, content or dividers work only after it.
 * The bar reports back through callbacks that log selection changes and count the content widgets
 * made. The later tests leave selection aside and follow a tab's SQL out of the program, as a file
 * offered by a drag or written through the save panel.
 */
#include "workbench/AddButton.h"
#include "workbench/TabBar.h"
#include "workbench/TabDragFolder.h"
#include "workbench/TabItemView.h"

#include "project/AppInfo.h"
#include "project/Database.h"
#include "widgets/InlineEditableLabel.h"

#include "support/WorkbenchFrameTestSupport.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace workbench_test;

namespace {

class TabBarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    // A shown bar over `tabs`, its content a label naming the tab.
    TabBar &bar(SQLEditorContentList tabs)
    {
        // The database name is fixed here because the save test expects it, as a slug, in the
        // proposed file name.
        database = FrameSession::databaseAt(QUrl::fromLocalFile(session.path(QStringLiteral("shop.sqlite"))),
                                            QStringLiteral("My Sales"), std::move(tabs));
        // The callbacks touch changes and contentsMade but not m_bar, which is assigned only once
        // the constructor has returned. On a second call the new bar is built before the old one
        // is destroyed, and neither the log nor the counter is reset, so a test that calls this in
        // a loop has to compare differences.
        m_bar = std::make_unique<TabBar>(
            database, QUuid::createUuid(),
            [this](const std::shared_ptr<SQLEditorContent> &tab) {
                // Counting the calls lets a test tell content that was kept from content that was
                // rebuilt with the same text.
                ++contentsMade;
                return new QLabel(tab->label());
            },
            [] { return editorTab(QStringLiteral("SQL")); }, [this](const QUuid &id) { changes.append(id); });
        m_bar->resize(900, 300);
        m_bar->show();
        return *m_bar;
    }

    [[nodiscard]] QStringList labels() const
    {
        QStringList labels;
        for (const auto &tab : database->editors())
            labels.append(tab->label());
        return labels;
    }

    // Finds the label by id, so the result is empty when the selection names a tab that is no
    // longer in the database.
    [[nodiscard]] QString selectedLabel() const
    {
        for (const auto &tab : database->editors()) {
            if (tab->id() == m_bar->selection())
                return tab->label();
        }
        return {};
    }

    // Empty both when there is no content and when the content is not a label, since the cast
    // gives null in either case.
    [[nodiscard]] QString contentText() const
    {
        const auto *label = qobject_cast<QLabel *>(m_bar->content());
        return label ? label->text() : QString();
    }

    // The dividers between the tabs.
    [[nodiscard]] int dividers() const
    {
        // Pending events are handled before counting, so that frames waiting to be deleted do not
        // count.
        drainEvents();
        int count = 0;
        const QList<TabItemView *> tabs = m_bar->tabs();
        if (tabs.isEmpty())
            return 0;
        // The tab views share one parent with the dividers, and a divider is known by its vertical
        // line shape. Looking at direct children alone keeps frames inside a tab out of the count.
        // Two tabs should give 1, five tabs 4.
        for (const QFrame *frame : tabs.first()->parentWidget()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
            count += frame->frameShape() == QFrame::VLine ? 1 : 0;
        return count;
    }

    // The index must be in range, as at() does not check it in release builds. Tests call this
    // again after each change instead of keeping the reference, which lasts no longer than the
    // view.
    TabItemView &tab(int index) const { return *m_bar->tabs().at(index); }

    Session session;
    std::shared_ptr<Database> database;
    QList<QUuid> changes;
    int contentsMade = 0;

private:
    // Declared last so that it is destroyed first, while the database, the log and the counter its
    // callbacks write to still exist.
    std::unique_ptr<TabBar> m_bar;
};

TEST_F(TabBarTest, aDatabaseWithoutTabsGetsOneSelected)
{
    // With no tabs to start from, the bar asks the third callback for one, hence the label "SQL"
    // below.
    TabBar &tabs = bar({});
    ASSERT_EQ(labels(), QStringList{QStringLiteral("SQL")});
    EXPECT_TRUE(database->editors().first()->sql().isEmpty());
    EXPECT_EQ(tabs.selection(), database->editors().first()->id());
    // The selection the bar makes by itself is reported like any other, so the log already holds
    // one entry before a user does anything.
    EXPECT_EQ(changes, QList<QUuid>{tabs.selection()});
    EXPECT_EQ(contentText(), QStringLiteral("SQL"));
    EXPECT_TRUE(tab(0).isSelected());
    EXPECT_EQ(tab(0).symbolName(), QStringLiteral("doc.text.fill"));
    EXPECT_EQ(dividers(), 0);
}

TEST_F(TabBarTest, aBarOnADatabaseWithTabsSelectsTheFirst)
{
    TabBar &tabs = bar({editorTab(QStringLiteral("A")), editorTab(QStringLiteral("B"))});
    EXPECT_EQ(selectedLabel(), QStringLiteral("A"));
    EXPECT_EQ(contentText(), QStringLiteral("A"));
    EXPECT_EQ(dividers(), 1);
    // The filled symbol marks the selected tab and the plain one the others; the click below has
    // to swap them.
    EXPECT_EQ(tab(1).symbolName(), QStringLiteral("doc.text"));

    QTest::mouseClick(&tab(1), Qt::LeftButton, {}, QPoint(tab(1).width() - 8, tab(1).height() / 2));
    EXPECT_EQ(selectedLabel(), QStringLiteral("B"));
    EXPECT_EQ(contentText(), QStringLiteral("B"));
    // One change for the first selection of A and one for the click on B.
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.last(), tabs.selection());
    EXPECT_EQ(tab(1).symbolName(), QStringLiteral("doc.text.fill"));
    EXPECT_EQ(tab(0).symbolName(), QStringLiteral("doc.text"));
}

TEST_F(TabBarTest, theAddButtonStopsAtFiveTabsAndClosingBringsItBack)
{
    // Four tabs are one short of the limit, so a single click reaches it.
    TabBar &tabs = bar({editorTab(QStringLiteral("1")), editorTab(QStringLiteral("2")),
                        editorTab(QStringLiteral("3")), editorTab(QStringLiteral("4"))});
    ASSERT_NE(tabs.addButton(), nullptr);
    // The button is fetched from the bar each time because addButton() gives null at five tabs and
    // a button again after a close.
    tabs.addButton()->button().click();
    EXPECT_EQ(labels().size(), 5);
    EXPECT_EQ(labels().last(), QStringLiteral("SQL"));
    EXPECT_EQ(tabs.selection(), database->editors().last()->id());
    EXPECT_EQ(contentText(), QStringLiteral("SQL"));
    EXPECT_EQ(tabs.addButton(), nullptr);
    EXPECT_EQ(dividers(), 4);

    // Closes the second tab while the fifth is selected, so the count drops to four without moving
    // the selection.
    tabs.closeTab(database->editors().at(1)->id());
    EXPECT_NE(tabs.addButton(), nullptr);
}

TEST_F(TabBarTest, closingMovesTheSelectionOnlyWhenTheSelectedTabCloses)
{
    const struct
    {
        const char *what;
        QString selected; // before the close
        QString closed;
        QString selectedAfter;
        // True when the content widget must survive the close, false when a new one must take its
        // place.
        bool contentKept;
    } cases[] = {
        {"a background tab right of the selection", QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B"),
         true},
        {"a background tab left of the selection", QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("C"),
         true},
        {"the selected tab: its left neighbour", QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("B"),
         false},
        {"the selected first tab: the new first tab", QStringLiteral("A"), QStringLiteral("A"),
         QStringLiteral("B"), false},
    };
    // Every case starts with a new bar over A, B and C. In the third, C is selected and closed, so
    // B takes over with one new content widget and one logged change.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        TabBar &tabs = bar({editorTab(QStringLiteral("A")), editorTab(QStringLiteral("B")),
                            editorTab(QStringLiteral("C"))});
        const auto idOf = [this](const QString &label) {
            for (const auto &tab : database->editors()) {
                if (tab->label() == label)
                    return tab->id();
            }
            // A null id for an unknown label; the cases use labels that exist.
            return QUuid();
        };
        tabs.setSelection(idOf(entry.selected));
        // A QPointer turns null when its widget is deleted, which shows whether the very same
        // widget is still there.
        const QPointer<QWidget> content = tabs.content();
        // Both baselines are read after setSelection(), so that neither the building of the bar
        // nor the selecting counts towards the close.
        const qsizetype changesBefore = changes.size();
        const int madeBefore = contentsMade;

        // Through the tab's own close button, as the user does.
        const QList<TabItemView *> items = tabs.tabs();
        // Walks a copy of the list, because the click changes the bar's own. Labels are unique
        // within a case, so one button is clicked, and the loop does not touch that item again.
        for (TabItemView *item : items) {
            if (item->item()->label() == entry.closed)
                item->closeButton().click();
        }
        drainEvents();
        EXPECT_FALSE(labels().contains(entry.closed));
        EXPECT_EQ(selectedLabel(), entry.selectedAfter);
        EXPECT_EQ(contentText(), entry.selectedAfter);
        EXPECT_EQ(!content.isNull(), entry.contentKept);
        // Content and log move together: closing a background tab adds nothing to either, closing
        // the selected one adds exactly one to each.
        EXPECT_EQ(contentsMade - madeBefore, entry.contentKept ? 0 : 1);
        EXPECT_EQ(changes.size() - changesBefore, entry.contentKept ? 0 : 1);
        EXPECT_EQ(tabs.tabs().size(), 2);
        EXPECT_EQ(dividers(), 1);
    }
}

TEST_F(TabBarTest, closingTheOnlyTabLeavesNoContentAndKeepsTheSelection)
{
    TabBar &tabs = bar({editorTab(QStringLiteral("Only"))});
    const QUuid closed = tabs.selection();
    tabs.closeTab(closed);
    drainEvents();
    EXPECT_TRUE(database->editors().isEmpty());
    EXPECT_TRUE(tabs.tabs().isEmpty());
    EXPECT_EQ(tabs.content(), nullptr);
    // The selection goes on naming the closed tab although nothing has that id now, so code that
    // reads it must cope with finding no tab.
    EXPECT_EQ(tabs.selection(), closed);
    EXPECT_NE(tabs.addButton(), nullptr);

    // Adding a tab from the empty state must also select it, or the content would stay missing.
    tabs.addButton()->button().click();
    EXPECT_EQ(labels(), QStringList{QStringLiteral("SQL")});
    EXPECT_EQ(contentText(), QStringLiteral("SQL"));
}

TEST_F(TabBarTest, aRenameTakesAnyNameButABlankOne)
{
    bar({editorTab(QStringLiteral("SQL"))});
    InlineEditableLabel &label = tab(0).label();
    auto *field = label.findChild<QLineEdit *>(QStringLiteral("inline-editable-label-field"));
    ASSERT_NE(field, nullptr);

    label.beginEditing();
    // Three spaces count as blank: Return leaves the old name in the database and the field open,
    // so the next name is typed without a new beginEditing().
    field->setText(QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(database->editors().first()->label(), QStringLiteral("SQL"));
    EXPECT_TRUE(label.isEditing());

    field->setText(QStringLiteral("Monthly report"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(database->editors().first()->label(), QStringLiteral("Monthly report"));
    EXPECT_FALSE(label.isEditing());
    EXPECT_EQ(label.label(), QStringLiteral("Monthly report"));
}

TEST_F(TabBarTest, theCloseButtonShowsWhileThePointerIsOverTheTab)
{
    bar({editorTab(QStringLiteral("A")), editorTab(QStringLiteral("B"))});
    EXPECT_FALSE(tab(0).isCloseButtonShown());
    // The enter and leave events are sent straight to the tab, which makes the result independent
    // of where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&tab(0), &enter);
    EXPECT_TRUE(tab(0).isCloseButtonShown());
    EXPECT_FALSE(tab(1).isCloseButtonShown());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tab(0), &leave);
    EXPECT_FALSE(tab(0).isCloseButtonShown());
}

TEST_F(TabBarTest, aDragOffersTheTabsSQLAsAFileOnlyWhenItWasWritten)
{
    bar({editorTab(QStringLiteral("Report"), QStringLiteral("SELECT 'é';"))});
    QTemporaryDir temporary;
    // The file is written while the drag data is being made, so it can be read back without a drop
    // taking place.
    std::unique_ptr<QMimeData> data = tab(0).dragData(temporary.path());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->urls().size(), 1);
    const QString file = data->urls().first().toLocalFile();
    EXPECT_EQ(file, QDir(temporary.path()).filePath(QStringLiteral("Report.sql")));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The é must arrive as its two UTF-8 bytes, C3 A9, with nothing added at the end.
    EXPECT_EQ(written.readAll(), QByteArray("SELECT '\xc3\xa9';"));

    // A folder in the file's place: nothing is written, nothing offered.
    database->editors().first()->setLabel(QStringLiteral("Blocked"));
    // The file name follows the tab's current label, so the rename above is enough to aim the next
    // drag at this folder, which cannot be opened as a file.
    ASSERT_TRUE(QDir(temporary.path()).mkdir(QStringLiteral("Blocked.sql")));
    EXPECT_EQ(tab(0).dragData(temporary.path()), nullptr);
}

TEST_F(TabBarTest, aDraggedTabsFileGoesIntoAFolderOfThisProcessAlone)
{
    // A planted file in the shared temporary folder used to block the drag
    // of every default-named tab.
    const QString planted = QDir(QDir::tempPath()).filePath(QStringLiteral("SQL.sql"));
    // True only if this test made the obstacle itself. Something already there under that name
    // serves just as well and must not be removed afterwards.
    const bool plantedHere = !QFileInfo::exists(planted) && QDir(QDir::tempPath()).mkdir(QStringLiteral("SQL.sql"));
    bar({editorTab(QStringLiteral("SQL"), QStringLiteral("SELECT 1;"))});
    std::unique_ptr<QMimeData> data = tab(0).dragData();
    // Cleared away before the first assertion, since a failing ASSERT leaves the test at once and
    // would leave the folder behind.
    if (plantedHere)
        QDir(QDir::tempPath()).rmdir(QStringLiteral("SQL.sql"));
    ASSERT_NE(data, nullptr);
    const QFileInfo file(data->urls().value(0).toLocalFile());
    EXPECT_EQ(file.fileName(), QStringLiteral("SQL.sql"));
    EXPECT_EQ(file.absolutePath(), TabDragFolder::shared().path());
    QFile written(file.absoluteFilePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("SELECT 1;"));

    // The folder is private and goes with its object.
    QString path;
    {
        // The inner scope ends the object's life before the last check, while path keeps the name
        // to look for.
        TabDragFolder folder;
        path = folder.path();
        ASSERT_FALSE(path.isEmpty());
        struct stat status{};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        // The mask drops the file type bits from st_mode, leaving 0700: the owner may read, write
        // and enter, and nobody else has access.
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_EQ(status.st_uid, ::getuid());
        // A file left inside makes the final check stronger, since a plain removal of an empty
        // directory would fail here.
        QFile inside(QDir(path).filePath(QStringLiteral("Report.sql")));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(TabBarTest, theDefaultFileNameLeavesOutAMissingSlug)
{
    EXPECT_EQ(TabItemView::defaultFileName(QStringLiteral("Qed"), QStringLiteral("My Sales")),
              QStringLiteral("Qed-my-sales-Editor.sql"));
    // A name made of punctuation and spaces gives an empty slug, and its hyphen has to go too, or
    // the result would be "Qed--Editor.sql".
    EXPECT_EQ(TabItemView::defaultFileName(QStringLiteral("Qed"), QStringLiteral("!!! ???")),
              QStringLiteral("Qed-Editor.sql"));
}

TEST_F(TabBarTest, saveSQLAsWritesTheFileAndTellsWhere)
{
    bar({editorTab(QStringLiteral("A"), QStringLiteral("SELECT 1;\n"))});
    // The menu is held until the test ends because its action is triggered a second time further
    // down.
    const std::unique_ptr<QMenu> menu = tab(0).createContextMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    QAction *save = menu->actions().first();
    EXPECT_EQ(save->text(), QStringLiteral("Save SQL as…"));
    EXPECT_EQ(save->toolTip(), QStringLiteral("You can also drag this tab somewhere to save the SQL content as a file."));
    save->trigger();

    // The trigger has already returned here, so the panel is open without blocking, and the test
    // can work it from outside.
    QFileDialog *panel = tab(0).savePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(panel->selectedFiles().first()).fileName(),
              TabItemView::defaultFileName(AppInfo::main().applicationName(), QStringLiteral("My Sales")));

    // The space in the folder name is there for the message check below, where it has to show up
    // as %20.
    ASSERT_TRUE(QDir(session.folder.path()).mkdir(QStringLiteral("my files")));
    const QString path = session.path(QStringLiteral("my files/saved.sql"));
    panel->selectFile(path);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object
    // system.
    QMetaObject::invokeMethod(panel, "accept");
    drainEvents();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("SELECT 1;\n"));
    QMessageBox *alert = tab(0).saveAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Save as SQL"));
    EXPECT_EQ(alert->text(), QStringLiteral("File saved to ") + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded));
    EXPECT_TRUE(alert->text().contains(QStringLiteral("my%20files")));
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons().first()->text(), QStringLiteral("OK"));
    alert->buttons().first()->click();
    drainEvents();
    // Dismissing the message must also clear what saveAlert() returns, once pending events have
    // run.
    EXPECT_EQ(tab(0).saveAlert(), nullptr);

    // SQL files first, all files second; the next panel opens where this one saved.
    save->trigger();
    panel = tab(0).savePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nameFilters(), (QStringList{"SQL files (*.sql)", "All files (*)"}));
    // Canonical paths are compared so that a temporary folder reached through a symbolic link
    // still matches.
    EXPECT_EQ(QFileInfo(panel->directory().absolutePath()).canonicalFilePath(),
              QFileInfo(session.path(QStringLiteral("my files"))).canonicalFilePath());
    panel->reject();
    drainEvents();
}

TEST_F(TabBarTest, aFailedSaveShowsTheReason)
{
    bar({editorTab(QStringLiteral("A"), QStringLiteral("SELECT 1;"))});
    // Skips the panel and names a folder that does not exist, so the file cannot be created.
    tab(0).saveSQL(session.path(QStringLiteral("missing folder/saved.sql")));
    QMessageBox *alert = tab(0).saveAlert();
    ASSERT_NE(alert, nullptr);
    // Success and failure share this title, so the text alone tells them apart. The test asks for
    // some text other than the success message and leaves its wording open.
    EXPECT_EQ(alert->windowTitle(), QStringLiteral("Save as SQL"));
    EXPECT_FALSE(alert->text().isEmpty());
    EXPECT_FALSE(alert->text().startsWith(QStringLiteral("File saved to ")));
    alert->buttons().first()->click();
}

} // namespace
