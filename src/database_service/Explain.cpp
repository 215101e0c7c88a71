/*
 * Builds the plan tree in one pass over the rows, then renders it once into text. Rows (2, parent
 * 0), (5, parent 2), (9, parent 0) give top-level nodes 2 and 9, with 5 below 2.
 */
#include "Explain.h"

#include <functional>

namespace {
Explain::Node *findNode(std::vector<Explain::Node> &nodes, int id)
{
    // Latest first: SQLite may reuse an id, and the nearest earlier one is meant.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->id == id)
            return &*it;
        if (Explain::Node *found = findNode(it->children, id))
            return found;
    }
    return nullptr;
}

void describe(const std::vector<Explain::Node> &nodes, int depth, QString &out)
{
    for (const Explain::Node &node : nodes) {
        if (depth == 0)
            out += QStringLiteral(" \u2502 ");
        else
            out += QString(4 * depth, QLatin1Char(' ')) + QStringLiteral(" \u21B3 ");
        out += node.detail;
        out += QLatin1Char('\n');
        describe(node.children, depth + 1, out);
    }
}
} // namespace

Explain::Explain(const std::vector<PlanRow> &rows)
{
    for (const PlanRow &row : rows) {
        Node node{row.id, row.parent, row.detail, {}};
        // Parent 0 goes straight to the top level. The pointer is used before the next insertion,
        // which could move the nodes it points into.
        Node *parent = row.parent != 0 ? findNode(nodes_, row.parent) : nullptr;
        if (parent)
            parent->children.push_back(std::move(node));
        else
            nodes_.push_back(std::move(node));
    }
    describe(nodes_, 0, description_);
}
