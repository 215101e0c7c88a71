/*
 * Drives the edit form for an existing connection through its widgets and checks what reaches the
 * database, the running services and the notification center. Submitting is asynchronous: the
 * tests wait for dismissRequested on success or for an error message on refusal before they look
 * at results. The fixture records notifications in the order they arrive, and its two registries
 * stand for two windows that know the same database. Services opened from a registry before the
 * edit show whether a live connection was changed.
 */
#include "schema/DatabaseConnectionSettings.h"
#include "schema/DatabaseEditFormView.h"
#include "schema/DatabaseFormViewModel.h"

#include "database_service/DatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"

#include "support/SchemaTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

class DatabaseEditFormViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("DatabaseEditFormViewTest"); }

    void SetUp() override
    {
        // The file and its table have to exist before a service opens them; the transaction test
        // inserts into t.
        schema_test::runSql(folder.filePath(QStringLiteral("shop.db")), "CREATE TABLE t(a);");
        // The form model starts with the journal mode dontChange, so the update test would notice
        // if the form's starting value replaced this one.
        DatabaseConfiguration wal;
        wal.journalMode = DatabaseSettingJournalMode::wal;
        database = std::make_shared<Database>(std::make_shared<DatabaseContext>(
            QUrl::fromLocalFile(folder.filePath(QStringLiteral("shop.db"))), QStringLiteral("shop"),
            DatabaseID::create(), ConnectionConfiguration{}, wal, FileMode::requiresSecurityScope));
        auto &center = NotificationCenter::instance();
        for (const QString &name : {AppNotifications::databaseContextChanged, AppNotifications::projectDidChange})
            observers.push_back(center.observe(name, &guard, [this, name](const Notification &) {
                posted.append(name + QLatin1Char(':') + database->databaseContext()->name());
            }));
    }
    void TearDown() override
    {
        // Both registries are closed here, before the members are destroyed, so their services are
        // told to stop while the temporary folder still exists.
        registry->close();
        other->close();
    }

    std::unique_ptr<DatabaseEditFormView> makeForm(const std::shared_ptr<DatabaseServiceRegistry> &owner)
    {
        auto form = std::make_unique<DatabaseEditFormView>(database, owner);
        // The spy is attached before the form is handed out, so no dismissal is missed. A second
        // call replaces the spy, and the count then belongs to the newest form only.
        dismissals = std::make_unique<QSignalSpy>(form.get(), &DatabaseEditFormView::dismissRequested);
        return form;
    }
    static QPushButton *button(QWidget &form, const char *name)
    {
        return form.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static DatabaseConnectionSettings &settings(QWidget &form) { return *form.findChild<DatabaseConnectionSettings *>(); }
    static bool readOnly(DatabaseService &service)
    {
        // The state is a variant. Anything other than a bool counts as not read-only, so an
        // EXPECT_FALSE on this helper also passes when the state could not be read as a bool.
        const auto state = service.isReadOnly();
        return std::holds_alternative<bool>(state) && std::get<bool>(state);
    }

    QTemporaryDir folder;
    std::shared_ptr<Database> database;
    std::shared_ptr<DatabaseServiceRegistry> registry = std::make_shared<DatabaseServiceRegistry>();
    std::shared_ptr<DatabaseServiceRegistry> other = std::make_shared<DatabaseServiceRegistry>();
    QStringList posted;
    std::unique_ptr<QSignalSpy> dismissals;
    // Declared after the list the callbacks write to, and before the observers, so destruction
    // runs the other way: observers, guard, then list.
    QObject guard;
    std::vector<NotificationObserver> observers;
};

// In the sheet the window shows it in, Return in "Connection name" ends the
// edit and does not update the connection.
TEST_F(DatabaseEditFormViewTest, returnInTheNameFieldOnlyEndsTheEdit)
{
    QDialog sheet;
    auto *layout = new QVBoxLayout(&sheet);
    auto owned = makeForm(registry);
    // Adding the form to the sheet's layout makes the sheet its parent, which deletes it. The
    // unique_ptr has to let go first, or the form would be deleted twice.
    DatabaseEditFormView *form = owned.release();
    layout->addWidget(form);
    sheet.show();
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("connection-name"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral(" two"));
    // Without an enabled button the test would prove nothing, since Return could not have
    // submitted the form anyway.
    ASSERT_TRUE(button(*form, "form-submit")->isEnabled());
    QSignalSpy edited(name, &QLineEdit::editingFinished);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(name, key);
    // One signal for each of the two keys shows that the field did receive them.
    EXPECT_EQ(edited.count(), 2);
    // An update started by the keys could still be queued, so the events are processed before the
    // checks that nothing happened.
    test_support::drainEvents();
    EXPECT_EQ(database->databaseContext()->name(), QStringLiteral("shop"));
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(dismissals->count(), 0);
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(DatabaseEditFormViewTest, anUpdateReplacesTheContextAndAnnouncesItInOrder)
{
    auto form = makeForm(registry);
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("connection-name"));
    EXPECT_EQ(name->text(), QStringLiteral("shop"));
    EXPECT_TRUE(settings(*form).foreignKeys()->isChecked());
    EXPECT_FALSE(settings(*form).readOnly()->isChecked());

    // A copy of the whole context, because the update puts another one in its place and the fields
    // have to be compared afterwards.
    const DatabaseContext before = *database->databaseContext();
    // Without its blanks this name has two characters, one fewer than the form needs.
    name->setText(QStringLiteral(" ab \n"));
    // QLineEdit emits textEdited only for edits by the user, not for setText, so the test emits it
    // to tell the form.
    Q_EMIT name->textEdited(name->text());
    EXPECT_FALSE(button(*form, "form-submit")->isEnabled());
    // The outer blanks are ignored when the length is judged but stay in the stored name, as the
    // expectations below show.
    name->setText(QStringLiteral("  the shop  "));
    Q_EMIT name->textEdited(name->text());
    settings(*form).foreignKeys()->click();
    ASSERT_TRUE(button(*form, "form-submit")->isEnabled());
    button(*form, "form-submit")->click();
    // The click only starts the update; the dismissal marks its end, and the context is read after
    // that.
    ASSERT_TRUE(test_support::waitFor([&] { return dismissals->count() == 1; }));

    const auto &after = database->databaseContext();
    EXPECT_EQ(after->name(), QStringLiteral("  the shop  "));
    EXPECT_FALSE(after->connectionConfig().enableForeignKeys);
    EXPECT_EQ(after->filepath(), before.filepath());
    EXPECT_EQ(after->id(), before.id());
    EXPECT_EQ(after->mode(), before.mode());
    EXPECT_EQ(after->databaseConfig(), before.databaseConfig());
    // Both entries carry the new name, so the context was replaced before the first notification
    // went out.
    EXPECT_EQ(posted, (QStringList{QStringLiteral("DatabaseContextChanged:  the shop  "),
                                   QStringLiteral("ProjectDidChange:  the shop  ")}));
}

TEST_F(DatabaseEditFormViewTest, cancelLeavesTheConnectionAsItWas)
{
    // Holds the context object itself, not a copy. The comparison after the cancel is therefore
    // one of identity, and even an equal replacement would fail it.
    const auto before = database->databaseContext();
    auto form = makeForm(registry);
    settings(*form).readOnly()->click();
    button(*form, "form-cancel")->click();
    EXPECT_EQ(dismissals->count(), 1);
    EXPECT_EQ(database->databaseContext(), before);
    EXPECT_TRUE(posted.isEmpty());
}

// Nothing uncommitted is lost: the open transaction keeps its connection,
// and the connection its settings.
TEST_F(DatabaseEditFormViewTest, aRefusedReconnectIsShownAndKeepsTheOldSettings)
{
    const auto service = registry->service(*database->databaseContext());
    ASSERT_NE(service, nullptr);
    // There is no COMMIT, so the connection leaves autocommit and stays inside the transaction
    // once the statements have finished.
    auto begun = service->execute(QStringLiteral("BEGIN; INSERT INTO t VALUES (1);"), ExecuteMode::stopOnFirstError);
    ASSERT_TRUE(test_support::waitFor([&] { return begun.isFinished(); }));
    // Confirms the transaction is open before the form is used; otherwise the reconnect would have
    // no reason to be refused.
    ASSERT_FALSE(service->autocommit());
    const auto before = database->databaseContext();

    auto form = makeForm(registry);
    settings(*form).readOnly()->click();
    button(*form, "form-submit")->click();
    // A refusal does not dismiss the form, so the error text is the signal to wait for here.
    ASSERT_TRUE(test_support::waitFor([&] { return !form->errorMessage().isEmpty(); }));
    EXPECT_TRUE(form->errorMessage().contains(QStringLiteral("transaction"))) << form->errorMessage().toStdString();
    EXPECT_EQ(database->databaseContext(), before);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(dismissals->count(), 0);
    // Still out of autocommit, so the transaction survived the attempt; the next check shows that
    // the connection stayed writable.
    EXPECT_FALSE(service->autocommit());
    EXPECT_FALSE(readOnly(*service));
}

// Two windows of copied packages hold the same id; an edit in one leaves the
// other's connection alone.
TEST_F(DatabaseEditFormViewTest, anEditReachesOnlyTheServiceOfItsOwnWindow)
{
    // Both services are opened from the same context before the edit, so each registry has a live
    // connection that the change could reach.
    const auto mine = registry->service(*database->databaseContext());
    const auto theirs = other->service(*database->databaseContext());
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);

    auto form = makeForm(registry);
    settings(*form).readOnly()->click();
    button(*form, "form-submit")->click();
    ASSERT_TRUE(test_support::waitFor([&] { return dismissals->count() == 1; }));
    // The service obtained before the edit is asked, so the change was applied to the running
    // connection and not just to one opened later.
    EXPECT_TRUE(readOnly(*mine));
    // A request queued on the other worker now runs after any reconnect the
    // notification could have queued there.
    auto probe = theirs->isValid();
    ASSERT_TRUE(test_support::waitFor([&] { return probe.isFinished(); }));
    EXPECT_FALSE(readOnly(*theirs));
}

} // namespace
