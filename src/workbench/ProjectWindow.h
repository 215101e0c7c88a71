#pragma once

#include "OpenStatisticsWindow.h"

#include <QMainWindow>

#include <memory>

class CurrentDatabase;
class DatabaseServiceRegistry;
class DocumentViewModel;
class ProjectDocument;
class ProjectDocumentHost;
class ProjectView;
class SheetNavigator;
class WorkbenchSessions;

// The window of one project document. It owns the document and, for its
// lifetime, the four objects every view of the window shares: the current
// database, the state the menus read, the sheet router and the registry of
// database services; it hands them to the project view by constructor.
// Closing it asks about open transactions and unsaved changes, then closes
// every database service of the window; the runs of its workbenches end
// with it, and what they changed is still announced. Created by the document host only; deletes itself when
// closed. GUI thread.
class ProjectWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 800;

    // `openStatistics` opens a database's statistics window; the program
    // passes one, tests may leave it empty.
    ProjectWindow(std::unique_ptr<ProjectDocument> document, ProjectDocumentHost &host,
                  OpenStatisticsWindow openStatistics = {});
    ~ProjectWindow() override;

    [[nodiscard]] ProjectDocument &document() const noexcept { return *m_document; }
    [[nodiscard]] CurrentDatabase &currentDatabase() const noexcept { return *m_currentDatabase; }
    [[nodiscard]] DocumentViewModel &documentViewModel() const noexcept { return *m_documentViewModel; }
    [[nodiscard]] SheetNavigator &sheetNavigator() const noexcept { return *m_sheetNavigator; }
    [[nodiscard]] const std::shared_ptr<DatabaseServiceRegistry> &databaseServiceRegistry() const noexcept
    {
        return m_registry;
    }
    // The runs, results and warning bars of the databases' workbenches.
    [[nodiscard]] WorkbenchSessions &workbenchSessions() const noexcept { return *m_workbenchSessions; }
    [[nodiscard]] ProjectView &projectView() const noexcept { return *m_projectView; }
    [[nodiscard]] const OpenStatisticsWindow &openStatisticsWindow() const noexcept { return m_openStatistics; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateTitle();
    void followActiveDatabase();
    void teardown();
    void offerOnboarding();

    bool m_onboardingOffered = false;
    ProjectDocumentHost &m_host;
    std::unique_ptr<ProjectDocument> m_document;
    CurrentDatabase *m_currentDatabase;
    DocumentViewModel *m_documentViewModel;
    SheetNavigator *m_sheetNavigator;
    std::shared_ptr<DatabaseServiceRegistry> m_registry;
    WorkbenchSessions *m_workbenchSessions;
    OpenStatisticsWindow m_openStatistics;
    ProjectView *m_projectView = nullptr;
    bool m_tornDown = false;
    QMetaObject::Connection m_activeDatabaseRenamed;
    bool m_askingToClose = false;
};
