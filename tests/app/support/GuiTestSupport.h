#pragma once

#include "common/TestApplication.h"

#include "project/AppSettings.h"
#include "app/DocumentController.h"
#include "app/DocumentPrompts.h"
#include "project/Database.h"
#include "project/Project.h"
#include "workbench/ProjectWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <optional>

// Shared by the application-window tests: one widget application per test
// program, a home folder of its own for every test (so the Documents folder
// and the settings are never the user's), and prompts that answer from a
// script instead of showing modal dialogs.
namespace gui_test {

inline void ensureApplication()
{
    test_support::ensureApplication<QApplication>("app-gui-tests");
}

// Runs queued events (queued notifications, deferred deletes, timers due
// now) until none are left.
using test_support::drainEvents;

// What the scripted prompts were asked and what they answer.
struct PromptScript
{
    std::optional<QUrl> projectFile;
    QList<QUrl> databaseFiles;
    std::optional<QUrl> saveLocation;
    UnsavedChangesChoice unsavedChanges = UnsavedChangesChoice::cancel;
    OpenTransactionChoice openTransactions = OpenTransactionChoice::cancel;

    int projectPanels = 0;
    int databasePanels = 0;
    int savePanels = 0;
    QStringList unsavedChangesAsked; // document names
    QList<QStringList> openTransactionsAsked; // database names
    QList<QWidget *> openTransactionsAskedOver;
    QStringList alerts;              // "title|text"
};

// A temporary home with a Documents folder and its own settings; every
// project window is closed (discarding changes) when it ends.
class IsolatedSession
{
public:
    IsolatedSession()
    {
        ensureApplication();
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toUtf8());
        QDir(m_home.path()).mkpath(QStringLiteral("Documents"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        // The introduction sheet has tests of its own; elsewhere it would
        // sit over every new window.
        AppSettings::setValue(AppSettings::Key::onBoardingShowPopover, false);
        DocumentPrompts prompts;
        prompts.chooseProjectFile = [this](QWidget *) { ++script.projectPanels; return script.projectFile; };
        prompts.chooseDatabaseFiles = [this](QWidget *) { ++script.databasePanels; return script.databaseFiles; };
        prompts.chooseSaveLocation = [this](QWidget *, const QString &) {
            ++script.savePanels;
            return script.saveLocation;
        };
        prompts.askToSaveChanges = [this](QWidget *, const QString &name) {
            script.unsavedChangesAsked.append(name);
            return script.unsavedChanges;
        };
        prompts.askToEndTransactions = [this](QWidget *parent, const QStringList &names) {
            script.openTransactionsAsked.append(names);
            script.openTransactionsAskedOver.append(parent);
            return script.openTransactions;
        };
        prompts.showAlert = [this](QWidget *, const QString &title, const QString &text) {
            script.alerts.append(title + QLatin1Char('|') + text);
        };
        prompts.confirmDestructive = [this](QWidget *, const QString &title, const QString &action,
                                            const std::function<void()> &) {
            script.alerts.append(title + QLatin1Char('|') + action);
        };
        DocumentController::shared().setPrompts(std::move(prompts));
    }

    ~IsolatedSession()
    {
        script.unsavedChanges = UnsavedChangesChoice::discard;
        script.openTransactions = OpenTransactionChoice::rollback;
        for (ProjectWindow *window : DocumentController::shared().documentWindows())
            window->close();
        drainEvents();
        DocumentController::shared().setPrompts(DocumentPrompts::standard());
        qputenv("HOME", m_oldHome);
    }

    IsolatedSession(const IsolatedSession &) = delete;
    IsolatedSession &operator=(const IsolatedSession &) = delete;

    [[nodiscard]] QString home() const { return m_home.path(); }
    [[nodiscard]] QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    [[nodiscard]] QString path(const QString &name) const { return m_home.filePath(name); }

    PromptScript script;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

// A real SQLite database file with one table at `path`.
inline void createDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t(v) VALUES ('x');", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// A project of one database on the real file "shop.sqlite" of `session`,
// with one tab "Query 1" holding `sql`.
inline std::shared_ptr<Project> shopProject(const IsolatedSession &session, const QString &sql)
{
    createDatabase(session.path(QStringLiteral("shop.sqlite")));
    auto database = std::make_shared<Database>(std::make_shared<DatabaseContext>(
        QUrl::fromLocalFile(session.path(QStringLiteral("shop.sqlite"))), QStringLiteral("shop.sqlite"),
        DatabaseID::create(), ConnectionConfiguration{}, DatabaseConfiguration::defaultConfiguration(),
        FileMode::requiresSecurityScope));
    auto tab = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("Query 1"));
    tab->setSql(sql);
    database->appendEditor(tab);
    return std::make_shared<Project>(DatabaseList{database});
}

// A file that is not a database.
inline void createTextFile(const QString &path, const QByteArray &contents = "not a database, just some text")
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(contents);
}

} // namespace gui_test
