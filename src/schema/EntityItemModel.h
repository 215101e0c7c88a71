#pragma once

#include "EntityListItem.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QList>

#include <memory>
#include <vector>

// The entity list's rows as a tree model of two columns: the row's text with
// its symbol (a referencing column adds its target "→ table[column]"), and on
// the right a table's schema button, drawn by the view's delegate from its
// symbol, tooltip and accessible text. Rows with absent children are leaves.
// GUI thread.
class EntityItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the row's id
        SymbolRole,                // the symbol name
        ClickableRole,             // true when a click on the name acts
        SchemaButtonRole,          // column 1: true on a row with a schema button
    };

    explicit EntityItemModel(QObject *parent = nullptr);
    ~EntityItemModel() override;

    // Replaces every row. Rows of the same ids in the same places are
    // updated in place (their indexes stay valid, changed ones are reported
    // through dataChanged); any other change resets the model. True when it
    // reset.
    bool setEntities(QList<EntityListItem> entities);
    // The row behind `index`; null for the root.
    [[nodiscard]] const EntityListItem *item(const QModelIndex &index) const;
    // The index of the row with that id in column 0, or an invalid one;
    // looked up in a table, not searched.
    [[nodiscard]] QModelIndex indexOfId(const QString &id) const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] bool hasChildren(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The symbol, help text and click behaviour of a row.
    [[nodiscard]] static bool hasSchemaButton(const EntityListItem &item);
    [[nodiscard]] static QString symbolName(const EntityListItem &item);
    [[nodiscard]] static QString toolTip(const EntityListItem &item);
    [[nodiscard]] static bool isClickable(const EntityListItem &item);

private:
    struct Node;

    [[nodiscard]] Node *node(const QModelIndex &index) const;
    // The symbol's icon, made once: a paint asks for it for every row.
    [[nodiscard]] QIcon symbol(const QString &name) const;
    // Points the nodes below `owner` at `items`, which have the same shape;
    // reports the rows whose content changed.
    void repoint(Node &owner, const QList<EntityListItem> &items);
    void addToIdTable(Node &owner);

    QList<EntityListItem> m_entities;
    std::unique_ptr<Node> m_root;
    QHash<QString, Node *> m_byId;
    mutable QHash<QString, QIcon> m_symbols;
};
