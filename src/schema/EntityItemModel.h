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

    // Replaces every row. Under each parent the rows are matched by id: the
    // rows that went are removed, the new ones inserted and the ones that
    // changed places moved, so the indexes of the rows kept stay valid (and
    // with them a view's open rows, selection and scroll position); the kept
    // rows whose content changed are reported through dataChanged. A row
    // that gains or loses its children is replaced. Only a tree that shares
    // no top-level row with the old one (or the first) resets the model.
    // True when it reset.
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
    // A leaf says it never has children: a row that gains some is replaced,
    // and a view need not keep the open state of leaves.
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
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
    [[nodiscard]] QModelIndex indexOf(Node &owner) const;
    [[nodiscard]] bool sharesTopLevelRows(const QList<EntityListItem> &entities) const;
    // Makes the rows below `owner` those of `items`, which `owner`'s item
    // holds from now on.
    void merge(Node &owner, const QList<EntityListItem> &items);
    // The structural part of merge: afterwards the n-th child of `owner`
    // stands for the n-th of `items`.
    void restructure(Node &owner, const QList<EntityListItem> &items);
    // Moves the children of `owner` into the order of their `targets`,
    // the new positions, which are kept in step.
    void reorder(Node &owner, std::vector<qsizetype> &targets);
    // Lets go of rows no node points at any more, off the GUI thread.
    static void release(QList<EntityListItem> rows);
    void addToIdTable(Node &owner);
    void removeFromIdTable(const Node &owner);

    QList<EntityListItem> m_entities;
    std::unique_ptr<Node> m_root;
    QHash<QString, Node *> m_byId;
    mutable QHash<QString, QIcon> m_symbols;
};
