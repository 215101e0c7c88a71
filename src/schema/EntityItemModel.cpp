/*
 * Shows the entity list as a two-column tree and turns a new list into row changes that keep
 * surviving rows in place for the views. A tree of nodes mirrors the list and points into
 * m_entities instead of copying it. setEntities() rebuilds the tree when no top-level row
 * survives; otherwise merge() goes down level by level, with restructure() and reorder() fixing
 * the rows before their contents are compared. Model indexes and m_byId hold node addresses, so
 * each removal or insertion must update the table too.
 */
#include "EntityItemModel.h"

#include "widgets/SymbolIcon.h"

#include <QFont>
#include <QThreadPool>

#include <algorithm>
#include <iterator>
#include <utility>

using Kind = EntityType::Kind;

// One row of the tree. Children are held by unique_ptr, so a node keeps its address while the
// vector shifts, which model indexes and m_byId depend on. `row` is the node's place in its
// parent's vector and must be renumbered after every shift.
struct EntityItemModel::Node
{
    // Points into m_entities, so that list must not be changed in place. Null only in the root.
    const EntityListItem *item = nullptr;
    Node *parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Node>> children;

    // A node for `item` and its descendants.
    [[nodiscard]] static std::unique_ptr<Node> make(const EntityListItem &item, Node *parent)
    {
        auto made = std::make_unique<Node>();
        made->item = &item;
        made->parent = parent;
        if (item.children)
            made->build(*item.children);
        return made;
    }

    void build(const QList<EntityListItem> &items)
    {
        children.reserve(size_t(items.size()));
        for (const EntityListItem &child : items)
            children.push_back(make(child, this));
        renumber(0);
    }

    // Gives the children from `first` to `last` their row numbers.
    void renumber(size_t first, size_t last = SIZE_MAX)
    {
        for (size_t i = first; i < children.size() && i <= last; ++i)
            children[i]->row = int(i);
    }

    // Whether the children stand for `items`, one by one: the same ids, and
    // children where `items` have them.
    [[nodiscard]] bool standsFor(const QList<EntityListItem> &items) const
    {
        if (items.size() != qsizetype(children.size()))
            return false;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (!matches(*children[size_t(i)]->item, items.at(i)))
                return false;
        return true;
    }

    // A row that gains or loses its child list does not match and is replaced whole. This lets
    // merge() dereference the old row's children whenever the new row has some.
    [[nodiscard]] static bool matches(const EntityListItem &old, const EntityListItem &item)
    {
        return old.id == item.id && old.children.has_value() == item.children.has_value();
    }
};

namespace {

// Marks one longest strictly increasing subsequence of `values`.
std::vector<bool> longestIncreasing(const std::vector<qsizetype> &values)
{
    // ends[k]: the position of the smallest last value of the increasing
    // runs of length k + 1 seen so far; before[i]: the position before i in
    // the run that i ends.
    std::vector<size_t> ends;
    std::vector<size_t> before(values.size(), SIZE_MAX);
    for (size_t i = 0; i < values.size(); ++i) {
        // `ends` is ordered by the values it refers to, as the binary search needs. The run just
        // before `place` is the longest one that values[i] can extend.
        const auto place = std::lower_bound(ends.begin(), ends.end(), values[i],
                                            [&](size_t end, qsizetype value) { return values[end] < value; });
        if (place != ends.begin())
            before[i] = *(place - 1);
        if (place == ends.end())
            ends.push_back(i);
        else
            *place = i;
    }
    std::vector<bool> marked(values.size(), false);
    // Walks back from the end of the longest run. For {2, 0, 1}, `ends` finishes as {1, 2} and
    // before[2] is 1, so positions 1 and 2 are marked. Empty input marks nothing.
    for (size_t i = ends.empty() ? SIZE_MAX : ends.back(); i != SIZE_MAX; i = before[i])
        marked[i] = true;
    return marked;
}

// Moves the element at `from` to `to`, the ones between shifting by one.
template<typename Vector>
void moveElement(Vector &vector, size_t from, size_t to)
{
    // `to` is the element's final index: moving 0 to 2 turns a b c d into b c a d, and moving 3 to
    // 1 gives a d b c.
    if (from < to)
        std::rotate(vector.begin() + qsizetype(from), vector.begin() + qsizetype(from) + 1,
                    vector.begin() + qsizetype(to) + 1);
    else
        std::rotate(vector.begin() + qsizetype(to), vector.begin() + qsizetype(from),
                    vector.begin() + qsizetype(from) + 1);
}

} // namespace

EntityItemModel::EntityItemModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{
}

EntityItemModel::~EntityItemModel() = default;

// Returns whether the model was reset, which costs views their selection and expanded rows. An
// empty new list shares no row and therefore resets as well.
bool EntityItemModel::setEntities(QList<EntityListItem> entities)
{
    // The old rows stay alive until every node points at the new ones:
    // views read the kept rows while the others come and go.
    QList<EntityListItem> old = std::exchange(m_entities, std::move(entities));
    // Looks in m_byId, which still describes the old tree at this point.
    const bool reset = !sharesTopLevelRows(m_entities);
    if (reset) {
        beginResetModel();
        m_root = std::make_unique<Node>();
        m_root->build(m_entities);
        // The entries point at nodes freed with the old root, so the table is rebuilt before
        // endResetModel() lets views ask again.
        m_byId.clear();
        addToIdTable(*m_root);
        endResetModel();
    } else {
        merge(*m_root, m_entities);
    }
    release(std::move(old));
    return reset;
}

void EntityItemModel::release(QList<EntityListItem> rows)
{
    // Freeing a big schema's rows takes milliseconds: the last owner lets
    // them go on a pool thread.
    if (!rows.isDetached())
        return;
    QThreadPool::globalInstance()->start([rows = std::move(rows)]() mutable { rows = {}; });
}

bool EntityItemModel::sharesTopLevelRows(const QList<EntityListItem> &entities) const
{
    for (const EntityListItem &entity : entities) {
        // An id found deeper in the tree does not count; only a surviving top-level row makes a
        // merge worthwhile.
        const Node *found = m_byId.value(entity.id);
        if (found && found->parent == m_root.get())
            return true;
    }
    return false;
}

QModelIndex EntityItemModel::indexOf(Node &owner) const
{
    return &owner == m_root.get() ? QModelIndex() : createIndex(owner.row, 0, &owner);
}

// Brings the subtree below `owner` in line with `items`. Structure comes first, so that afterwards
// child i and item i are the same row and can be compared directly.
void EntityItemModel::merge(Node &owner, const QList<EntityListItem> &items)
{
    if (!owner.standsFor(items))
        restructure(owner, items);
    int first = -1;
    int last = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        Node &child = *owner.children[size_t(i)];
        const EntityListItem &item = items.at(i);
        // A node just inserted already points at its new item and needs no change signal. `first`
        // and `last` span all changed rows: changes in rows 2 and 5 are reported as 2 to 5.
        if (child.item != &item && !child.item->showsSameAs(item)) {
            first = first < 0 ? int(i) : first;
            last = int(i);
        }
        // Children that share their old list's data are the rows the
        // nodes below already point at.
        const bool shared = item.children && child.item->children->constData() == item.children->constData();
        // Replaced only after the comparisons above, which read the old row.
        child.item = &item;
        if (item.children && !shared)
            merge(child, *item.children);
    }
    // Sent once every child points at its new item, so a view reading back gets the new contents.
    if (first >= 0) {
        const QModelIndex parent = indexOf(owner);
        emit dataChanged(index(first, 0, parent), index(last, 1, parent));
    }
}

// Works in three steps: removals, moves, insertions. Old rows A B C D against new D B E give the
// targets {-1, 1, -1, 0}; C and then A are removed, leaving {1, 0}, reorder() makes that D B, and
// E is inserted at row 2.
void EntityItemModel::restructure(Node &owner, const QList<EntityListItem> &items)
{
    auto &children = owner.children;
    const QModelIndex parent = indexOf(owner);

    // Each old row's new position; -1 for a row that goes. The rows that
    // begin and end both lists alike keep their places; those between are
    // matched by id (should an id come twice, its first row is the one
    // matched).
    const qsizetype oldCount = qsizetype(children.size());
    const qsizetype newCount = items.size();
    const qsizetype shorter = std::min(oldCount, newCount);
    // Trimming both ends keeps the id lookup small: one row inserted into a long list leaves a
    // single entry to look up.
    qsizetype head = 0;
    while (head < shorter && Node::matches(*children[size_t(head)]->item, items.at(head)))
        ++head;
    qsizetype tail = 0;
    // The bound keeps the tail from claiming rows that the head already took.
    while (tail < shorter - head &&
           Node::matches(*children[size_t(oldCount - 1 - tail)]->item, items.at(newCount - 1 - tail)))
        ++tail;

    QHash<QString, qsizetype> positions;
    positions.reserve(newCount - head - tail);
    // Filled from the back because insert() overwrites, which leaves the first position of a
    // repeated id.
    for (qsizetype i = newCount - tail - 1; i >= head; --i)
        positions.insert(items.at(i).id, i);
    // kept[j] tells that an old row takes new position j. It stops a second old row from claiming
    // j, and later marks the gaps to fill.
    std::vector<bool> kept(size_t(newCount), false);
    std::vector<qsizetype> targets(size_t(oldCount), -1);
    for (qsizetype i = 0; i < oldCount; ++i) {
        qsizetype target = -1;
        if (i < head) {
            target = i;
        } else if (i >= oldCount - tail) {
            // Counted from the end: with 5 old and 7 new rows, old row 3 goes to 3 - 5 + 7 = 5.
            target = i - oldCount + newCount;
        } else {
            const EntityListItem &old = *children[size_t(i)]->item;
            const auto found = positions.constFind(old.id);
            if (found != positions.cend() && !kept[size_t(*found)] && Node::matches(old, items.at(*found)))
                target = *found;
        }
        if (target >= 0)
            kept[size_t(target)] = true;
        targets[size_t(i)] = target;
    }

    // The rows that went, a run at a time from the end.
    for (qsizetype last = qsizetype(children.size()) - 1; last >= 0; --last) {
        if (targets[size_t(last)] >= 0)
            continue;
        qsizetype first = last;
        while (first > 0 && targets[size_t(first - 1)] < 0)
            --first;
        beginRemoveRows(parent, int(first), int(last));
        // The table holds raw pointers, so the whole subtree leaves it before erase() frees the
        // nodes.
        for (qsizetype i = first; i <= last; ++i)
            removeFromIdTable(*children[size_t(i)]);
        children.erase(children.begin() + first, children.begin() + last + 1);
        // Shortened in step with the children, so that targets[i] still belongs to child i.
        targets.erase(targets.begin() + first, targets.begin() + last + 1);
        owner.renumber(size_t(first));
        endRemoveRows();
        last = first;
    }

    // No -1 is left in `targets` now, and sorting it puts the kept rows in their new order.
    reorder(owner, targets);

    // The new rows, a run at a time: the rows before position i are those
    // of items[0, i) by now.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (kept[size_t(i)])
            continue;
        qsizetype end = i + 1;
        while (end < items.size() && !kept[size_t(end)])
            ++end;
        beginInsertRows(parent, int(i), int(end - 1));
        std::vector<std::unique_ptr<Node>> made;
        made.reserve(size_t(end - i));
        for (qsizetype k = i; k < end; ++k) {
            // Builds the row's whole subtree, so one insertion signal covers its descendants. The
            // address entered in the table stays valid when the pointer moves into `children`.
            made.push_back(Node::make(items.at(k), &owner));
            addToIdTable(*made.back());
        }
        children.insert(children.begin() + i, std::make_move_iterator(made.begin()),
                        std::make_move_iterator(made.end()));
        owner.renumber(size_t(i));
        endInsertRows();
        i = end - 1;
    }
}

// Sorts the kept rows by target with one move signal per displaced row. `targets`, `settled` and
// the children are permuted together and must stay aligned.
void EntityItemModel::reorder(Node &owner, std::vector<qsizetype> &targets)
{
    // One longest run already in order stays; every other row moves, in the
    // order of the new positions, to just after the settled row before it.
    // Settled rows are always in order among themselves, so once all are
    // settled all are in order.
    if (std::is_sorted(targets.begin(), targets.end()))
        return;
    std::vector<bool> settled = longestIncreasing(targets);
    std::vector<qsizetype> moving;
    for (size_t i = 0; i < targets.size(); ++i)
        if (!settled[i])
            moving.push_back(targets[i]);
    std::sort(moving.begin(), moving.end());
    const QModelIndex parent = indexOf(owner);
    // For targets {2, 0, 1} only 2 moves: it is at row 0, the settled row before it is at row 2,
    // so `destination` is 3 and its final index is 2.
    for (const qsizetype target : moving) {
        size_t from = 0;
        size_t destination = 0; // the row before which it goes
        // The largest settled target below this one so far. If there is none, `destination` stays
        // 0 and the row goes to the front.
        qsizetype previous = -1;
        for (size_t i = 0; i < targets.size(); ++i) {
            if (targets[i] == target)
                from = i;
            else if (settled[i] && targets[i] < target && targets[i] > previous) {
                previous = targets[i];
                destination = i + 1;
            }
        }
        // `destination` is never from + 1, which beginMoveRows() would reject: it follows a
        // settled row, and the row at `from` is not settled yet.
        if (destination != from) {
            // `destination` counts the row in its old place, so after a move down the final index
            // is one less.
            const size_t to = destination > from ? destination - 1 : destination;
            beginMoveRows(parent, int(from), int(from), parent, int(destination));
            moveElement(owner.children, from, to);
            moveElement(targets, from, to);
            moveElement(settled, from, to);
            // Only the rows between the two places have shifted.
            owner.renumber(std::min(from, to), std::max(from, to));
            endMoveRows();
            from = to;
        }
        settled[from] = true;
    }
}

void EntityItemModel::addToIdTable(Node &node)
{
    // The root has no item and is skipped. When an id repeats, the row added last holds the entry.
    if (node.item)
        m_byId.insert(node.item->id, &node);
    for (const auto &child : node.children)
        addToIdTable(*child);
}

void EntityItemModel::removeFromIdTable(const Node &node)
{
    // Another row of the same id may have taken the entry.
    const auto found = m_byId.find(node.item->id);
    if (found != m_byId.end() && *found == &node)
        m_byId.erase(found);
    for (const auto &child : node.children)
        removeFromIdTable(*child);
}

// The reverse of createIndex(): an invalid index stands for the root, so callers handle the top
// level like any other.
EntityItemModel::Node *EntityItemModel::node(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

const EntityListItem *EntityItemModel::item(const QModelIndex &index) const
{
    return node(index)->item;
}

// Gives the first column's index, or an invalid one for an unknown id.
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
    // Both columns of a row carry the same node and differ only in the column number.
    return createIndex(row, column, owner->children[size_t(row)].get());
}

QModelIndex EntityItemModel::parent(const QModelIndex &child) const
{
    const Node *current = node(child);
    // Validity is tested first because the root, returned for an invalid index, has no parent.
    if (!child.isValid() || current->parent == m_root.get())
        return {};
    return createIndex(current->parent->row, 0, current->parent);
}

int EntityItemModel::rowCount(const QModelIndex &parent) const
{
    // Only the first column has children, so the second must not repeat the subtree.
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

Qt::ItemFlags EntityItemModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    // Tells views not to ask for children. An empty child list does not get the flag, in keeping
    // with hasChildren().
    if (index.isValid() && (index.column() != 0 || !item(index)->children))
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QVariant EntityItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const EntityListItem &row = *item(index);
    if (index.column() == 1) {
        // Without a button the column is blank for each role, so SchemaButtonRole yields true or
        // an invalid value, never false.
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
    // For example, "author_id   → authors[id]". The three texts go in through one arg() call, so a
    // "%1" within a name is not replaced.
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
        // Only the underline is set, so the view's own font supplies the rest.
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
    // A column that is both kinds of key shows the primary key's symbol.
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

// A table is described by its table type, whatever tooltip its item holds; other rows show the
// item's own text, or none.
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

// isClickable() applies the same test to tables, so the two have to change together.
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

// Icons are made on first use and then taken from m_symbols, since views ask for decorations again
// and again while painting.
QIcon EntityItemModel::symbol(const QString &name) const
{
    auto found = m_symbols.constFind(name);
    if (found == m_symbols.cend())
        found = m_symbols.insert(name, symbolIcon(name));
    return *found;
}
