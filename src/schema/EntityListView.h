#pragma once

#include "OpenSchemaWindow.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class DatabaseMetadataService;
class EntityItemModel;
class EntityViewModel;
class QLabel;
class QMenu;
class QModelIndex;
class QTreeView;
class SheetNavigator;
class Spinner;
struct EntityListItem;

// The outline of one database's schema: a failure label while the view
// model holds a message, and the tree of groups, objects and columns. A
// click on a table's or view's name asks the navigator for its content, on a
// trigger's name for its SQL; each table row has a schema button (drawn by a
// delegate; a click on it opens the schema window) and a context menu ("Open
// schema view", "Show table data"). A virtual table has no action. Expanded
// rows, the selection and the scroll position survive a reload. A spinner stands in for the list
// until the first outline arrives. GUI thread.
class EntityListView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int schemaButtonColumnWidth = 28;
    static constexpr int treeIndentation = 14;

    // `openSchemaWindow` defaults to opening a new schema window.
    EntityListView(const std::shared_ptr<DatabaseMetadataService> &metadata, SheetNavigator &navigator,
                   OpenSchemaWindow openSchemaWindow = {}, QWidget *parent = nullptr);
    ~EntityListView() override;

    [[nodiscard]] EntityViewModel &viewModel() const noexcept { return *m_viewModel; }
    [[nodiscard]] QTreeView *tree() const noexcept { return m_tree; }
    [[nodiscard]] EntityItemModel *model() const noexcept { return m_model; }
    // The menu of a table row, made now (the caller owns it); null for other rows.
    [[nodiscard]] QMenu *contextMenu(const QModelIndex &index);

    [[nodiscard]] Spinner *spinner() const noexcept { return m_spinner; }

    // The row actions.
    void activate(const QModelIndex &index);
    void openSchema(const QString &table);
    void showContent(const QString &name);

private:
    void entitiesChanged();
    void messageChanged();
    void loadingChanged();

    std::weak_ptr<DatabaseMetadataService> m_metadata;
    QPointer<SheetNavigator> m_navigator;
    OpenSchemaWindow m_openSchemaWindow;
    EntityViewModel *m_viewModel;
    EntityItemModel *m_model;
    QLabel *m_message;
    Spinner *m_spinner;
    QTreeView *m_tree;
};
