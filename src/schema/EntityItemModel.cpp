#include "EntityItemModel.h"

#include "widgets/SymbolIcon.h"

#include <QFont>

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
};

EntityItemModel::EntityItemModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{
}

EntityItemModel::~EntityItemModel() = default;

void EntityItemModel::setEntities(QList<EntityListItem> entities)
{
    beginResetModel();
    m_entities = std::move(entities);
    m_root = std::make_unique<Node>();
    m_root->build(m_entities);
    endResetModel();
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
    std::vector<const Node *> queue{m_root.get()};
    while (!queue.empty()) {
        const Node *current = queue.back();
        queue.pop_back();
        for (const auto &child : current->children) {
            if (child->item->id == id)
                return createIndex(child->row, 0, child.get());
            queue.push_back(child.get());
        }
    }
    return {};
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
    if (index.column() == 1)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A referencing column names its target after its own text.
        if (row.type.reference)
            return QStringLiteral("%1   \u2192 %2[%3]").arg(row.name, row.type.reference->table, row.type.reference->toColumn);
        return row.name;
    case Qt::ToolTipRole:
        return toolTip(row);
    case Qt::DecorationRole:
        return row.type.kind == Kind::main ? QVariant() : QVariant(symbolIcon(symbolName(row)));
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
