#pragma once

#include "common/TestApplication.h"

#include "project/AppSettings.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "workbench/ProjectDocumentHost.h"
#include "workbench/ProjectWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <memory>

// Shared by the project window tests: one widget application per program,
// settings in a folder of the test's own, real SQLite files, and a document
// host that records what the window asks of it instead of showing dialogs.
namespace workbench_test {

inline void ensureApplication()
{
    test_support::ensureApplication<QApplication>("workbench-tests");
}

// Runs queued events until none are left.
using test_support::drainEvents;

// Runs events until `done` holds or about five seconds have passed.
using test_support::waitFor;

// A SQLite file at `path` holding what `sql` makes.
inline void createDatabase(const QString &path, const char *sql = "CREATE TABLE t(a);")
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

class FakeHost : public ProjectDocumentHost
{
public:
    QString displayName(const ProjectDocument *) const override { return QStringLiteral("Untitled"); }
    bool windowShouldClose(ProjectWindow *) override { return true; }
    void windowActivated(ProjectWindow *) override {}
    void windowClosed(ProjectWindow *) override {}
    void installMenus(QMenuBar &, ProjectWindow *) override {}
    ProjectWindow *frontDocumentWindow() const override { return front; }
    void noteChangeDone(ProjectDocument *document) override
    {
        ++changesDone;
        document->setEdited(true);
    }
    void showAlert(QWidget *, const QString &title, const QString &text) override
    {
        alerts.append(title + QLatin1Char('|') + text);
        if (onAlert)
            onAlert();
    }
    // Runs as each alert is shown.
    std::function<void()> onAlert;
    // Records the question; runs the action at once when `confirmAnswer` is
    // true, else keeps it in `pendingConfirmation`.
    void confirmDestructive(QWidget *, const QString &title, const QString &actionText,
                            std::function<void()> onConfirm) override
    {
        confirmations.append(title + QLatin1Char('|') + actionText);
        if (confirmAnswer)
            onConfirm();
        else
            pendingConfirmation = std::move(onConfirm);
    }
    void newProject() override {}
    void openProject(QWidget *) override {}
    void openDatabaseFileInNewProject(QWidget *) override {}
    bool saveDocument(ProjectWindow *) override { return true; }
    bool saveDocumentAs(ProjectWindow *) override { return true; }

    ProjectWindow *front = nullptr;
    QStringList alerts;        // "title|text"
    QStringList confirmations; // "title|action"
    bool confirmAnswer = false;
    std::function<void()> pendingConfirmation;
    int changesDone = 0;
};

// A test's own settings folder, temporary folder and host.
class Session
{
public:
    Session()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        // The introduction sheet has tests of its own; elsewhere it would
        // sit over every new window.
        AppSettings::setValue(AppSettings::Key::onBoardingShowPopover, false);
    }

    // Windows refer to the host: they close before it goes.
    ~Session()
    {
        // Closing a window may delete other top-level widgets (its menus).
        QList<QPointer<QWidget>> widgets;
        for (QWidget *widget : QApplication::topLevelWidgets())
            widgets.append(widget);
        for (const QPointer<QWidget> &widget : widgets) {
            if (widget)
                widget->close();
        }
        drainEvents();
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    [[nodiscard]] QString path(const QString &name) const { return folder.filePath(name); }

    // A shown project window around `project` (an empty one when null), the
    // front window of the host.
    ProjectWindow *openWindow(std::shared_ptr<Project> project = nullptr)
    {
        auto *window = new ProjectWindow(std::make_unique<ProjectDocument>(std::move(project)), host);
        window->show();
        host.front = window;
        return window;
    }

    QTemporaryDir folder;
    FakeHost host;

private:
    QTemporaryDir m_settings;
};

} // namespace workbench_test
