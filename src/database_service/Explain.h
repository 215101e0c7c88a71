#pragma once

#include <QString>

#include <vector>

// The query plan of a query result (rows of EXPLAIN QUERY PLAN: id, parent,
// detail), as a tree. Immutable once built.
class Explain {
public:
    struct Node {
        int id = 0;
        int parent = 0;
        QString detail;
        std::vector<Node> children;
    };

    struct PlanRow {
        int id = 0;
        int parent = 0;
        QString detail;
    };

    // Rows in the order SQLite gives them; a row whose parent is not among
    // the earlier rows is a top-level node.
    explicit Explain(const std::vector<PlanRow> &rows);

    [[nodiscard]] const std::vector<Node> &nodes() const noexcept { return nodes_; }
    // One line per node, depth first, each ended by LF: a top-level node is
    // " \u2502 " + detail, a node at depth d 4*d blanks + " \u21B3 " + detail.
    [[nodiscard]] const QString &description() const noexcept { return description_; }

private:
    std::vector<Node> nodes_;
    QString description_;
};
