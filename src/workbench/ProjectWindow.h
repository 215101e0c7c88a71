#pragma once

#include "project/MenuSheetRequest.h"

#include <QMainWindow>

#include <memory>

class DatabaseServiceRegistry;
class DocumentViewModel;
class ProjectDocument;
class ProjectDocumentHost;

// The window of one project document: it owns the document, the window's
// registry of database services and the state the menus read, carries its
// own menu bar and hosts the project view. Closing it asks about unsaved
// changes, then closes every database service of the window. Created by the
// document host only; deletes itself when closed. GUI thread.
class ProjectWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 800;

    ProjectWindow(std::unique_ptr<ProjectDocument> document, ProjectDocumentHost &host);
    ~ProjectWindow() override;

    [[nodiscard]] ProjectDocument &document() const noexcept { return *m_document; }
    [[nodiscard]] DocumentViewModel &documentViewModel() const noexcept { return *m_documentViewModel; }
    [[nodiscard]] const std::shared_ptr<DatabaseServiceRegistry> &databaseServiceRegistry() const noexcept
    {
        return m_registry;
    }

    // Passes a menu's sheet request to whoever presents the window's sheets.
    void requestSheet(MenuSheetRequest request);

signals:
    void sheetRequested(MenuSheetRequest request);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateTitle();
    void teardown();

    ProjectDocumentHost &m_host;
    std::unique_ptr<ProjectDocument> m_document;
    DocumentViewModel *m_documentViewModel;
    std::shared_ptr<DatabaseServiceRegistry> m_registry;
    bool m_tornDown = false;
};
