#include "EntityItemModel.h"

#include "widgets/SymbolIcon.h"

#include <QFont>

#include <utility>

using Kind = EntityType::Kind;

struct EntityItemModel::Node
{
    const EntityListItem *item = nullptr;
    Node *parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;

    void build(const QList<EntityListItem> &items)
    {
        for (const EntityListItem &child : items) {
            auto next = std::make_unique<Node>();
            next->item = &child;
            next->parent = this;
            next->row = int(children.size());
            if (child.children)
                next->build(*child.children);
            children.push_back(std::move(next));
        }
    }

    // Whether `items` has the rows of this node's children, by id, all the
    // way down.
    [[nodiscard]] bool sameShape(const QList<EntityListItem> &items) const
    {
        if (items.size() != qsizetype(children.size()))
            return false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Node &child = *children[size_t(i)];
            const EntityListItem &item = items.at(i);
            if (child.item->id != item.id || child.item->children.has_value() != item.children.has_value())
                return false;
            if (item.children && !child.sameShape(*item.children))
                return false;
        }
        return true;
    }
};

namespace {

bool sameContent(const EntityListItem &a, const EntityListItem &b)
{
    return a.name == b.name && a.toolTip == b.toolTip && a.type.kind == b.type.kind &&
           a.type.tableType == b.type.tableType && a.type.reference == b.type.reference;
}

} // namespace

EntityItemModel::EntityItemModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{
}

EntityItemModel::~EntityItemModel() = default;

bool EntityItemModel::setEntities(QList<EntityListItem> entities)
{
    if (!m_root->children.empty() && m_root->sameShape(entities)) {
        // The old rows stay alive until every node points at the new ones.
        const QList<EntityListItem> old = std::exchange(m_entities, std::move(entities));
        repoint(*m_root, m_entities);
        return false;
    }
    beginResetModel();
    m_entities = std::move(entities);
    m_root = std::make_unique<Node>();
    m_root->build(m_entities);
    m_byId.clear();
    addToIdTable(*m_root);
    endResetModel();
    return true;
}

void EntityItemModel::repoint(Node &owner, const QList<EntityListItem> &items)
{
    int first = -1;
    int last = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        Node &child = *owner.children[size_t(i)];
        if (!sameContent(*child.item, items.at(i))) {
            first = first < 0 ? int(i) : first;
            last = int(i);
        }
        child.item = &items.at(i);
        if (items.at(i).children)
            repoint(child, *items.at(i).children);
    }
    if (first >= 0) {
        const QModelIndex parent = &owner == m_root.get() ? QModelIndex() : createIndex(owner.row, 0, &owner);
        emit dataChanged(index(first, 0, parent), index(last, 1, parent));
    }
}

void EntityItemModel::addToIdTable(Node &owner)
{
    for (const auto &child : owner.children) {
        m_byId.insert(child->item->id, child.get());
        addToIdTable(*child);
    }
}

EntityItemModel::Node *EntityItemModel::node(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

const EntityListItem *EntityItemModel::item(const QModelIndex &index) const
{
    return node(index)->item;
}

QModelIndex EntityItemModel::indexOfId(const QString &id) const
{
    Node *found = m_byId.value(id);
    return found ? createIndex(found->row, 0, found) : QModelIndex();
}

QModelIndex EntityItemModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *owner = node(parent);
    if (row < 0 || row >= int(owner->children.size()) || column < 0 || column >= 2)
        return {};
    return createIndex(row, column, owner->children[size_t(row)].get());
}

QModelIndex EntityItemModel::parent(const QModelIndex &child) const
{
    const Node *current = node(child);
    if (!child.isValid() || current->parent == m_root.get())
        return {};
    return createIndex(current->parent->row, 0, current->parent);
}

int EntityItemModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(node(parent)->children.size());
}

int EntityItemModel::columnCount(const QModelIndex &) const
{
    return 2;
}

bool EntityItemModel::hasChildren(const QModelIndex &parent) const
{
    // A present but empty list still opens.
    if (!parent.isValid())
        return !m_root->children.empty();
    return parent.column() == 0 && item(parent)->children.has_value();
}

QVariant EntityItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const EntityListItem &row = *item(index);
    if (index.column() == 1) {
        if (!hasSchemaButton(row))
            return {};
        switch (role) {
        case Qt::DecorationRole:
            return symbol(QStringLiteral("magnifyingglass.circle"));
        case Qt::ToolTipRole:
            return QStringLiteral("Open schema view");
        case Qt::AccessibleTextRole:
            return QStringLiteral("entity-table-open-schema-view-") + row.name;
        case SchemaButtonRole:
            return true;
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        // A referencing column names its target after its own text.
        if (row.type.reference)
            return QStringLiteral("%1   \u2192 %2[%3]").arg(row.name, row.type.reference->table, row.type.reference->toColumn);
        return row.name;
    case Qt::ToolTipRole:
        return toolTip(row);
    case Qt::DecorationRole:
        return row.type.kind == Kind::main ? QVariant() : QVariant(symbol(symbolName(row)));
    case Qt::FontRole:
        if (isClickable(row)) {
            QFont font;
            font.setUnderline(true);
            return font;
        }
        return {};
    case IdRole:
        return row.id;
    case SymbolRole:
        return symbolName(row);
    case ClickableRole:
        return isClickable(row);
    default:
        return {};
    }
}

QString EntityItemModel::symbolName(const EntityListItem &item)
{
    switch (item.type.kind) {
    case Kind::table:
        return item.type.tableType == TableType::shadow ? QStringLiteral("tablecells.fill.badge.ellipsis")
                                                        : QStringLiteral("tablecells");
    case Kind::columnIsForeignKey:
        return QStringLiteral("key.horizontal");
    case Kind::columnPrimaryAndForeignKey:
    case Kind::columnPrimaryKeyPart:
        return QStringLiteral("key");
    case Kind::column:
        return QStringLiteral("list.bullet.rectangle");
    case Kind::index:
        return QStringLiteral("doc.text");
    case Kind::trigger:
        return QStringLiteral("arrowshape.turn.up.right.circle.fill");
    case Kind::view:
        return QStringLiteral("eye");
    case Kind::main:
        break;
    }
    return {};
}

QString EntityItemModel::toolTip(const EntityListItem &item)
{
    switch (item.type.kind) {
    case Kind::table:
        switch (item.type.tableType) {
        case TableType::virtual_:
            return QStringLiteral("Virtual table");
        case TableType::shadow:
            return QStringLiteral("Shadow table");
        default:
            return QStringLiteral("Regular table");
        }
    case Kind::column:
        return item.toolTip.value_or(QString());
    default:
        return item.toolTip.value_or(QString());
    }
}

bool EntityItemModel::hasSchemaButton(const EntityListItem &item)
{
    return item.type.kind == Kind::table && item.type.tableType != TableType::virtual_;
}

bool EntityItemModel::isClickable(const EntityListItem &item)
{
    switch (item.type.kind) {
    case Kind::table:
        return item.type.tableType != TableType::virtual_;
    case Kind::trigger:
    case Kind::view:
        return true;
    default:
        return false;
    }
}

QIcon EntityItemModel::symbol(const QString &name) const
{
    auto found = m_symbols.constFind(name);
    if (found == m_symbols.cend())
        found = m_symbols.insert(name, symbolIcon(name));
    return *found;
}
