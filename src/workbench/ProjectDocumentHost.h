#pragma once

#include <QString>

#include <functional>

class ProjectDocument;
class ProjectWindow;
class QMenuBar;
class QWidget;

// What a project window and its File menu need of the application that
// keeps the open documents: naming a document, the window's life cycle and
// menus, alerts, and the document commands. The application's document
// controller answers it; the window never names the controller. GUI thread.
class ProjectDocumentHost
{
public:
    virtual ~ProjectDocumentHost() = default;

    // "Untitled", "Untitled 2", ... for new documents, else the package's name
    // without its extension.
    [[nodiscard]] virtual QString displayName(const ProjectDocument *document) const = 0;

    // The window's life cycle.
    virtual bool windowShouldClose(ProjectWindow *window) = 0;
    virtual void windowActivated(ProjectWindow *window) = 0;
    virtual void windowClosed(ProjectWindow *window) = 0;
    // Fills a new window's menu bar.
    virtual void installMenus(QMenuBar &menuBar, ProjectWindow *window) = 0;
    // The front-most project window, or null.
    [[nodiscard]] virtual ProjectWindow *frontDocumentWindow() const = 0;
    // Counts one change done on `document`, which marks it edited.
    virtual void noteChangeDone(ProjectDocument *document) = 0;
    // A modal alert over `parent`'s window with one "OK" button.
    virtual void showAlert(QWidget *parent, const QString &title, const QString &text) = 0;
    // A window-modal question over `parent`'s window with `title`, one
    // destructive button `actionText` and a cancel button. Returns at once;
    // `onConfirm` runs later, only when the destructive button is chosen.
    virtual void confirmDestructive(QWidget *parent, const QString &title, const QString &actionText,
                                    std::function<void()> onConfirm) = 0;

    // The File menu's commands; `parent` carries their panels and alerts.
    virtual void newProject() = 0;
    virtual void openProject(QWidget *parent) = 0;
    virtual void openDatabaseFileInNewProject(QWidget *parent) = 0;
    // False when cancelled or failed (the failure is shown in an alert).
    virtual bool saveDocument(ProjectWindow *window) = 0;
    virtual bool saveDocumentAs(ProjectWindow *window) = 0;

protected:
    ProjectDocumentHost() = default;
    ProjectDocumentHost(const ProjectDocumentHost &) = default;
    ProjectDocumentHost &operator=(const ProjectDocumentHost &) = default;
};
