#pragma once

#include "schema/OpenSchemaWindow.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class Database;
class DatabaseServiceRegistry;
class SheetNavigator;
class DetailToolbarTop;
class QLabel;
class QStackedWidget;

// The detail area under the database list for the current database: its
// toolbar and either the outline of the database's tables, indexes,
// triggers and views or its properties. The pane is made anew for each
// database; the choice of pane stays while the area stays. The outline is the
// entity list over the database's metadata service, when the area has a
// navigator and a registry that gives one, otherwise a label stands in; the
// properties are the database's information panel. GUI thread.
class DatabaseDetailView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumAreaHeight = 300;

    explicit DatabaseDetailView(std::shared_ptr<Database> database, SheetNavigator *navigator = nullptr,
                                std::shared_ptr<DatabaseServiceRegistry> registry = {},
                                OpenSchemaWindow openSchemaWindow = {}, QWidget *parent = nullptr);

    void setDatabase(std::shared_ptr<Database> database);
    [[nodiscard]] DetailToolbarTop &toolbar() const noexcept { return *m_toolbar; }
    // The pane on screen.
    [[nodiscard]] QWidget *pane() const noexcept { return m_pane; }

private:
    void rebuildPane();
    [[nodiscard]] QWidget *entityList() const;

    std::shared_ptr<Database> m_database;
    QPointer<SheetNavigator> m_navigator;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    OpenSchemaWindow m_openSchemaWindow;
    DetailToolbarTop *m_toolbar;
    QWidget *m_pane = nullptr;
};
