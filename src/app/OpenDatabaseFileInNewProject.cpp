/*
 * Checks the file, wraps it in a project with one database and gives that to the controller as a
 * new document. The check comes first, so a rejected file throws before anything is created.
 */
#include "OpenDatabaseFileInNewProject.h"

#include "DocumentController.h"
#include "OpenSQLiteFileActionError.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "project/Project.h"
#include "workbench/ProjectWindow.h"

#include <QFileInfo>

ProjectWindow *openDatabaseFileInNewProject(DocumentController &controller, const QUrl &url)
{
    if (!DefaultDatabaseFileService::isValidSQLiteFile(url))
        throw OpenSQLiteFileActionError(OpenSQLiteFileActionError::Kind::invalidFile);

    // The name comes from the last part of the path: /data/shop.db gives "shop.db", while a path
    // ending in a slash gives an empty name and so the fallback.
    QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty())
        name = QStringLiteral("unknown.sqlite");
    auto context = std::make_shared<DatabaseContext>(url, name, DatabaseID::create(), ConnectionConfiguration{},
                                                     DatabaseConfiguration::defaultConfiguration(),
                                                     FileMode::requiresSecurityScope);
    auto project = std::make_shared<Project>(DatabaseList{std::make_shared<Database>(std::move(context))},
                                             ProjectMetaInformation{});
    // The project is moved into the controller, so the local pointer is empty from here on.
    ProjectWindow *window = controller.newDocument(std::move(project));
    // This project's own document, not whichever window happened to be in
    // front before.
    controller.updateChangeCount(&window->document(), DocumentController::ChangeType::done);
    return window;
}
