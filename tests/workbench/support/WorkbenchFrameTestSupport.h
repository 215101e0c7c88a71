#pragma once

#include "WorkbenchTestSupport.h"

#include "editor/InstallAutocompleteFactory.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "workbench/DatabaseWorkbenchMainView.h"
#include "workbench/DatabaseWorkbenchParentView.h"
#include "workbench/TabBar.h"

#include <QUrl>

#include <memory>

// Shared by the tests of the workbench of one database: a frame over a real
// SQLite file, with a registry of its own that hands out completion sources.
namespace workbench_test {

inline std::shared_ptr<SQLEditorContent> editorTab(const QString &label, const QString &sql = {})
{
    auto tab = std::make_shared<SQLEditorContent>(QUuid::createUuid(), label);
    tab->setSql(sql);
    return tab;
}

class FrameSession : public Session
{
public:
    FrameSession()
    {
        ensureApplication();
        installAutocompleteFactory();
        registry = std::make_shared<DatabaseServiceRegistry>();
    }
    ~FrameSession() { registry->close(); }

    // A database on the file `file` of the session's folder (made when
    // `create`), holding `tabs`.
    std::shared_ptr<Database> database(const QString &file, SQLEditorContentList tabs = {}, bool create = true,
                                       const QString &name = QStringLiteral("Shop"))
    {
        if (create)
            createDatabase(path(file));
        return databaseAt(QUrl::fromLocalFile(path(file)), name, std::move(tabs));
    }

    static std::shared_ptr<Database> databaseAt(const QUrl &url, const QString &name, SQLEditorContentList tabs = {})
    {
        return std::make_shared<Database>(
            std::make_shared<DatabaseContext>(url, name, DatabaseID::create(), ConnectionConfiguration{},
                                              DatabaseConfiguration::defaultConfiguration(),
                                              FileMode::requiresSecurityScope),
            std::move(tabs));
    }

    // A shown frame over `database`; its workbench comes once the check
    // has answered.
    std::unique_ptr<DatabaseWorkbenchParentView> frame(const std::shared_ptr<Database> &database)
    {
        auto view = std::make_unique<DatabaseWorkbenchParentView>(database, registry, nullptr,
                                                                  [this] { ++changesDone; });
        view->resize(1100, 700);
        view->show();
        return view;
    }

    // The main view of the selected tab once the workbench is there.
    static DatabaseWorkbenchMainView *mainView(const DatabaseWorkbenchParentView &frame)
    {
        waitFor([&frame] { return frame.tabBar() && frame.tabBar()->content(); });
        return frame.tabBar() ? qobject_cast<DatabaseWorkbenchMainView *>(frame.tabBar()->content()) : nullptr;
    }

    // Made once the completion source is installed.
    std::shared_ptr<DatabaseServiceRegistry> registry;
    int changesDone = 0;
};

} // namespace workbench_test
