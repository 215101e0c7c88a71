#pragma once

#include "DocumentPrompts.h"
#include "workbench/ProjectDocumentHost.h"
#include "workbench/ProjectWindow.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class Project;
class ProjectDocument;
class QMenu;
class QMenuBar;

// The application's document controller: it owns every open project
// document through its window, opens, saves and closes them, names untitled
// ones, keeps the change count that marks a document edited, and keeps the
// recently opened projects that fill every "Open Recent" menu. One instance
// for the program (`shared()`); GUI thread only.
//
// One window per package: opening a package that is already open raises its
// window instead of reading it again.
class DocumentController : public QObject, public ProjectDocumentHost
{
    Q_OBJECT

public:
    enum class ChangeType { done, undone, cleared };

    static constexpr int maximumRecentCount = 10;
    // The settings key of the recent list (a list of URL texts, newest first).
    static constexpr auto recentProjectsKey = "documents.recentProjects";

    [[nodiscard]] static DocumentController &shared();

    void setPrompts(DocumentPrompts prompts);
    [[nodiscard]] const DocumentPrompts &prompts() const noexcept { return m_prompts; }

    // Open project windows, the front-most first.
    [[nodiscard]] QList<ProjectWindow *> documentWindows() const;
    [[nodiscard]] ProjectWindow *windowForDocument(const ProjectDocument *document) const;
    [[nodiscard]] ProjectWindow *windowForURL(const QUrl &packageUrl) const;

    // A new untitled document around `project` (an empty project when null),
    // shown in a new window, which is returned.
    ProjectWindow *newDocument(std::shared_ptr<Project> project = nullptr);
    // The window of the package at `url` (the package folder or its
    // "project.json"), raised when already open, else read and shown. Throws
    // FileFormatError when the package cannot be read; nothing opens then.
    ProjectWindow *openDocument(const QUrl &url);
    // The same; a failure is shown in an alert and gives null.
    ProjectWindow *openDocumentReportingErrors(const QUrl &url, QWidget *alertParent = nullptr);

    // The document of the active project window, else of the front-most one.
    [[nodiscard]] ProjectDocument *currentDocument() const;
    // Counts changes done and undone; the document is edited while the count
    // is not zero. `cleared` sets it to zero.
    void updateChangeCount(ProjectDocument *document, ChangeType change);

    // "Untitled", "Untitled 2", ... for new documents, else the package's name
    // without its extension.
    [[nodiscard]] QString displayName(const ProjectDocument *document) const override;

    // Save writes to the document's package, or asks for a place first when
    // it has none; Save As always asks. False when cancelled or failed (the
    // failure is shown in an alert).
    bool saveDocument(ProjectWindow *window) override;
    bool saveDocumentAs(ProjectWindow *window) override;

    // The open commands of the File menu, with `parent` for their panels and
    // alerts. Cancelling a panel does nothing.
    void newProject() override;
    void openProject(QWidget *parent) override;
    void openDatabaseFileInNewProject(QWidget *parent) override;

    // Closes every project window, asking about unsaved changes; false when
    // the user cancelled one (the windows not yet closed stay open).
    bool closeAllDocuments();

    [[nodiscard]] QList<QUrl> recentURLs() const;
    void noteRecent(const QUrl &url);
    void removeRecent(const QUrl &url);
    void clearRecent();
    // Makes `menu` a recent-projects menu: it lists recentURLs() whenever it
    // is about to show, each opening its project, then "Clear Menu".
    void registerRecentProjectsMenu(QMenu *menu);
    // Puts a new "Open Recent" submenu, registered as a recent-projects menu,
    // in the place of every item titled exactly "Open Recent" of `menuBar` (at
    // any depth).
    void installOpenRecentMenus(QMenuBar *menuBar);

    // Asks how to end the transactions open in the window's databases, and
    // ends them as answered. False when the user kept the window open or a
    // commit or rollback failed (shown in an alert). At termination
    // (`mayKeepWindow` false) there is no keeping the window: cancelling
    // leaves the transactions to the closing connections.
    bool endOpenTransactions(ProjectWindow *window, bool mayKeepWindow = true);
    // The same for every open project window, as the program terminates.
    void endOpenTransactionsOfAllWindows();

    // Called by ProjectWindow: asks about open transactions, then about
    // unsaved changes.
    bool windowShouldClose(ProjectWindow *window) override;
    void windowActivated(ProjectWindow *window) override;
    void windowClosed(ProjectWindow *window) override;
    void installMenus(QMenuBar &menuBar, ProjectWindow *window) override;
    [[nodiscard]] ProjectWindow *frontDocumentWindow() const override;
    void noteChangeDone(ProjectDocument *document) override;
    void showAlert(QWidget *parent, const QString &title, const QString &text) override;
    void confirmDestructive(QWidget *parent, const QString &title, const QString &actionText,
                            std::function<void()> onConfirm) override;

signals:
    void documentWindowOpened(ProjectWindow *window);
    // After a project window closed; documentWindows() no longer holds it.
    void documentWindowClosed();
    void recentURLsChanged();
    void documentStateChanged(ProjectDocument *document);

private:
    DocumentController();

    ProjectWindow *showDocument(std::unique_ptr<ProjectDocument> document);
    bool writeDocument(ProjectWindow *window, const QUrl &url);
    void fillRecentMenu(QMenu *menu);
    void storeRecent(const QList<QUrl> &urls);

    DocumentPrompts m_prompts;
    QList<QPointer<ProjectWindow>> m_windows;
    QHash<const ProjectDocument *, int> m_changeCounts;
    QHash<const ProjectDocument *, int> m_untitledNumbers;
};
