/*
 * Drives the form that adds a database to a project, through its real buttons but with the file
 * dialogs replaced by closures. A test sets the file a dialog would return, clicks, and then looks
 * at the view model, the error row, the project and three outward effects: the save callback, the
 * change notification and the dismiss signal. Creating and preparing a new file may finish after
 * the click returns, so those tests wait before they check. Widgets are found by object name,
 * which makes these names part of what the form must keep.
 */
#include "schema/DatabaseAddFormView.h"
#include "schema/DatabaseConnectionSettings.h"
#include "schema/DatabaseFormViewModel.h"

#include "database_service/DatabaseServiceNotifications.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/Project.h"

#include "support/SchemaTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// GoogleTest builds a new fixture for each test, so the folder, project, registry and counters
// start afresh every time.
class DatabaseAddFormViewTest : public ::testing::Test
{
protected:
    // Widgets need a QApplication, not just a QGuiApplication, and it has to exist before the
    // first one is constructed.
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("DatabaseAddFormViewTest"); }

    void SetUp() override
    {
        projectChanges = NotificationCenter::instance().observe(AppNotifications::projectDidChange, &guard,
                                                                [this](const Notification &) { ++changes; });
    }
    // Runs before the members are destroyed, so the services are closed while the folder with
    // their files still exists. The folder is declared first and is therefore removed last.
    void TearDown() override { registry->close(); }

    QUrl path(const QString &name) const { return QUrl::fromLocalFile(folder.filePath(name)); }
    QUrl textFile(const QString &name) const
    {
        // The file closes when the function returns, which puts the text on disk before a form
        // reads it.
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain notes");
        return path(name);
    }
    QUrl databaseFile(const QString &name) const
    {
        // Creating a table makes SQLite write its header and first pages; a database that was
        // merely opened would stay an empty file.
        schema_test::runSql(folder.filePath(name), "CREATE TABLE t(a);");
        return path(name);
    }

    std::unique_ptr<DatabaseAddFormView> makeForm(std::optional<QUrl> fileToOpen = std::nullopt)
    {
        DatabaseAddFormView::FilePanels panels;
        // Both closures read the fixture's members when called, so a test may set its choice after
        // making the form, as long as it does so before the click.
        panels.chooseExistingFile = [this](QWidget *) {
            ++panelsOpened;
            return existingChoice;
        };
        panels.chooseNewFileLocation = [this](QWidget *) {
            ++panelsOpened;
            return newLocation;
        };
        auto form = std::make_unique<DatabaseAddFormView>(project, registry, fileToOpen, [this] { ++saves; }, panels);
        // Replaces the previous spy, so dismissals refers to the form made last.
        dismissals = std::make_unique<QSignalSpy>(form.get(), &DatabaseAddFormView::dismissRequested);
        return form;
    }

    template<typename T>
    static T *child(QWidget &form, const char *name)
    {
        // Searches all levels below the form and gives null if name or type does not match.
        // Callers use the result unchecked, so a renamed widget stops the test at that point.
        return form.findChild<T *>(QString::fromLatin1(name));
    }
    static bool submitEnabled(QWidget &form)
    {
        auto *submit = child<QPushButton>(form, "form-submit");
        // The look must agree with the state: full opacity when enabled, half when disabled. The
        // cast is unchecked, so the button needs its opacity effect in both states.
        const auto *effect = static_cast<QGraphicsOpacityEffect *>(submit->graphicsEffect());
        EXPECT_EQ(effect->opacity(), submit->isEnabled() ? 1.0 : 0.5);
        return submit->isEnabled();
    }
    static QWidget *currentFileButton(QWidget &form)
    {
        // The two file buttons are pages of one stacked widget, which becomes the parent of its
        // pages. The existing-file button therefore leads to the stack even while the other page
        // is in front.
        auto *buttons = child<QPushButton>(form, "select-existing-file")->parentWidget();
        return static_cast<QStackedWidget *>(buttons)->currentWidget();
    }

    QTemporaryDir folder;
    std::shared_ptr<Project> project = std::make_shared<Project>();
    std::shared_ptr<DatabaseServiceRegistry> registry = std::make_shared<DatabaseServiceRegistry>();
    std::optional<QUrl> existingChoice;
    std::optional<QUrl> newLocation;
    int saves = 0;
    int changes = 0;
    int panelsOpened = 0;
    std::unique_ptr<QSignalSpy> dismissals;
    // Context object for the observers. It is declared before projectChanges and so outlives it.
    QObject guard;
    NotificationObserver projectChanges;
};

TEST_F(DatabaseAddFormViewTest, theFormOpensReadyToChooseAnExistingFile)
{
    auto form = makeForm();
    EXPECT_EQ(form->creationMode(), DatabaseAddFormView::FormCreationMode::open);
    EXPECT_TRUE(child<QPushButton>(*form, "mode-open")->isChecked());
    EXPECT_EQ(child<QPushButton>(*form, "mode-open")->text(), QStringLiteral("Open existing file"));
    EXPECT_EQ(child<QLabel>(*form, "no-file-selected")->text(), QStringLiteral("No file selected"));
    // isHidden() is used because the form itself is not shown here; isVisible() would be false for
    // every child.
    EXPECT_FALSE(child<QLabel>(*form, "no-file-selected")->isHidden());
    EXPECT_EQ(currentFileButton(*form), child<QPushButton>(*form, "select-existing-file"));
    EXPECT_EQ(child<QPushButton>(*form, "select-existing-file")->text(), QStringLiteral("Select existing database file…"));
    EXPECT_TRUE(child<QWidget>(*form, "form-error-row")->isHidden());
    EXPECT_FALSE(submitEnabled(*form));
    EXPECT_EQ(child<QPushButton>(*form, "form-submit")->text(), QStringLiteral("Add database connection"));

    child<QPushButton>(*form, "mode-new")->click();
    EXPECT_EQ(currentFileButton(*form), child<QPushButton>(*form, "choose-new-file-location"));
    EXPECT_EQ(child<QPushButton>(*form, "choose-new-file-location")->text(),
              QStringLiteral("Choose a location for the new .sqlite file…"));
}

TEST_F(DatabaseAddFormViewTest, aNewFileIsCreatedPreparedAndAdded)
{
    auto form = makeForm();
    child<QPushButton>(*form, "mode-new")->click();
    // Must be set before the click, since the panel closure returns it at once.
    newLocation = path(QStringLiteral("untitled.sqlite"));
    child<QPushButton>(*form, "choose-new-file-location")->click();
    ASSERT_TRUE(test_support::waitFor([&] { return form->viewModel().selectedFile().has_value(); }));
    // Choosing the location leaves a file of zero bytes. The SQLite header checked further down
    // gets there only with the submit.
    EXPECT_EQ(QFileInfo(newLocation->toLocalFile()).size(), 0);
    EXPECT_EQ(form->viewModel().name(), QStringLiteral("untitled.sqlite"));
    ASSERT_TRUE(submitEnabled(*form));

    child<QPushButton>(*form, "form-submit")->click();
    ASSERT_TRUE(test_support::waitFor([&] { return project->databases().size() == 1; }));
    QFile file(newLocation->toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header is 15 characters and a zero byte. The explicit length keeps that last byte in the
    // comparison.
    EXPECT_EQ(file.read(16), QByteArray("SQLite format 3\0", 16));
    const auto &context = project->databases().first()->databaseContext();
    EXPECT_EQ(context->filepath(), *newLocation);
    EXPECT_EQ(context->name(), QStringLiteral("untitled.sqlite"));
    EXPECT_EQ(context->mode(), FileMode::requiresSecurityScope);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(dismissals->count(), 1);
}

TEST_F(DatabaseAddFormViewTest, theSameFileAddedTwiceGetsTwoIdsAndKeepsItsNameAsTyped)
{
    const QUrl file = databaseFile(QStringLiteral("shop.db"));
    // Each turn hands the same file to a new form. No wait follows the click, so a file that is
    // already a database has to be in the project by the time click() returns.
    for (int i = 0; i < 2; ++i) {
        auto form = makeForm(file);
        EXPECT_TRUE(child<QWidget>(*form, "form-error-row")->isHidden());
        form->viewModel().setName(QStringLiteral("  shop  "));
        child<QPushButton>(*form, "form-submit")->click();
    }
    ASSERT_EQ(project->databases().size(), 2);
    // The path does not identify a database: a second entry for it is allowed and gets its own id.
    EXPECT_NE(project->databases().at(0)->id(), project->databases().at(1)->id());
    // The blanks around the name are kept, as the form does not trim it.
    EXPECT_EQ(project->databases().at(1)->databaseContext()->name(), QStringLiteral("  shop  "));
    EXPECT_EQ(changes, 2);
}

// In the sheet the window shows it in, Return in "Connection name" ends the
// edit and does nothing else: no submit, no other button of the form.
TEST_F(DatabaseAddFormViewTest, returnInTheNameFieldOnlyEndsTheEdit)
{
    // A real dialog is needed because push buttons inside a QDialog are auto-default, so Return in
    // a line edit would normally click one of them.
    QDialog sheet;
    auto *layout = new QVBoxLayout(&sheet);
    auto owned = makeForm(databaseFile(QStringLiteral("shop.db")));
    // The layout makes the sheet the form's parent, and a parent deletes its children, so the
    // unique_ptr gives up ownership.
    DatabaseAddFormView *form = owned.release();
    layout->addWidget(form);
    sheet.show();
    auto *name = child<QLineEdit>(*form, "connection-name");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("shop"));
    // With submit disabled, the missing submission below would prove nothing.
    ASSERT_TRUE(submitEnabled(*form));
    QSignalSpy edited(name, &QLineEdit::editingFinished);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(name, key);
    // One finished edit per key; Key_Enter is the one on the numeric keypad.
    EXPECT_EQ(edited.count(), 2);
    EXPECT_TRUE(project->databases().isEmpty());
    EXPECT_EQ(dismissals->count(), 0);
    EXPECT_EQ(panelsOpened, 0);
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(DatabaseAddFormViewTest, cancelChangesNothing)
{
    auto form = makeForm();
    child<QPushButton>(*form, "mode-new")->click();
    newLocation = path(QStringLiteral("kept.sqlite"));
    // Called directly and not through its button; the location still comes from the panel closure.
    form->createNewFile();
    ASSERT_TRUE(test_support::waitFor([&] { return form->viewModel().selectedFile().has_value(); }));
    child<QPushButton>(*form, "form-cancel")->click();
    EXPECT_EQ(dismissals->count(), 1);
    EXPECT_TRUE(project->databases().isEmpty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(saves, 0);
    // Cancelling does not delete the file that was created while the form was open.
    EXPECT_TRUE(QFileInfo::exists(newLocation->toLocalFile()));
}

TEST_F(DatabaseAddFormViewTest, aFileThatIsNotADatabaseIsNamedInTheErrorRow)
{
    const QUrl notes = textFile(QStringLiteral("notes.txt"));
    const QString message = QStringLiteral("File notes.txt does not appear to be a SQLite database file");

    // Chosen in the panel: nothing is selected.
    auto chosen = makeForm();
    existingChoice = notes;
    child<QPushButton>(*chosen, "select-existing-file")->click();
    EXPECT_EQ(chosen->errorMessage(), message);
    EXPECT_EQ(child<QLabel>(*chosen, "form-error")->text(), message);
    EXPECT_EQ(chosen->viewModel().selectedFile(), std::nullopt);

    // A valid choice clears the message, names the form and enables it.
    existingChoice = databaseFile(QStringLiteral("real.db"));
    child<QPushButton>(*chosen, "select-existing-file")->click();
    EXPECT_EQ(chosen->errorMessage(), std::nullopt);
    EXPECT_EQ(chosen->viewModel().name(), QStringLiteral("real.db"));
    // The tooltip carries the percent-encoded path, so a blank in it would show as %20.
    EXPECT_EQ(child<QLabel>(*chosen, "selected-file-path")->toolTip(), existingChoice->path(QUrl::FullyEncoded));
    EXPECT_TRUE(submitEnabled(*chosen));
    // Clearing the file empties the name it gave.
    child<QPushButton>(*chosen, "clear-selected-file")->click();
    EXPECT_EQ(chosen->viewModel().name(), QString());
    EXPECT_FALSE(submitEnabled(*chosen));

    // Handed in (a drop): it stays selected, with the error, and cannot be added.
    auto handed = makeForm(notes);
    EXPECT_EQ(handed->viewModel().selectedFile(), notes);
    EXPECT_FALSE(child<QWidget>(*handed, "form-error-row")->isHidden());
    EXPECT_EQ(handed->errorMessage(), message);
    EXPECT_FALSE(submitEnabled(*handed));
}

// A file that cannot be prepared is not added; the service made for it is
// closed, so that a second try starts afresh.
TEST_F(DatabaseAddFormViewTest, aFailedPreparationIsShownAndItsServiceDropped)
{
    int removed = 0;
    // The handler refers to the local counter, so the observer is declared after it and destroyed
    // before it.
    const NotificationObserver removals = NotificationCenter::instance().observe(
        DatabaseServiceNotifications::databaseServiceRemoved, &guard, [&](const Notification &) { ++removed; });
    auto form = makeForm();
    child<QPushButton>(*form, "mode-new")->click();
    newLocation = path(QStringLiteral("locked.sqlite"));
    form->createNewFile();
    ASSERT_TRUE(test_support::waitFor([&] { return form->viewModel().selectedFile().has_value(); }));
    // A read-only connection cannot write the new database.
    form->findChild<DatabaseConnectionSettings *>()->readOnly()->click();
    // Makes sure the click reached the configuration; otherwise the submit would succeed and the
    // wait for an error would run out.
    ASSERT_TRUE(form->viewModel().connectionConfig().connectionIsReadOnly);

    child<QPushButton>(*form, "form-submit")->click();
    ASSERT_TRUE(test_support::waitFor([&] { return form->errorMessage().has_value(); }));
    // The word comes from SQLite's own message about writing to a readonly database, so the cause
    // reaches the user.
    EXPECT_TRUE(form->errorMessage()->contains(QStringLiteral("readonly"))) << form->errorMessage()->toStdString();
    EXPECT_TRUE(project->databases().isEmpty());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(dismissals->count(), 0);
    // The removal may be announced after the error is shown, so it gets a wait of its own.
    EXPECT_TRUE(test_support::waitFor([&] { return removed == 1; }));

    // A second click switches read-only off again. The same form then submits the same file, which
    // works only if the failed read-only connection is not used again.
    form->findChild<DatabaseConnectionSettings *>()->readOnly()->click();
    child<QPushButton>(*form, "form-submit")->click();
    ASSERT_TRUE(test_support::waitFor([&] { return project->databases().size() == 1; }));
    EXPECT_EQ(form->errorMessage(), std::nullopt);
}

} // namespace
