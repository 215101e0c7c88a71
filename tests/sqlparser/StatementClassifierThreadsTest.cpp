/*
 * Runs the classifier, the kind questions and the parser on eight threads that start together, and
 * counts the wrong answers. The threads share the read-only cases and two atomic counters, while
 * each parser belongs to one thread.
 */
#include "sqlparser/StatementClassifier.h"
#include "sqlparser/StatementKinds.h"
#include "sqlparser/StatementParser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// The first use of the classifier's table, patterns and kind lists happens
// on several threads at once; every thread must see the same answers.
TEST(StatementClassifierThreadsTest, ClassifiesFromSeveralThreadsAtOnce)
{
    const struct {
        std::string text;
        StatementKind kind;
        bool deleting;
    } cases[] = {
        {"SELECT a FROM t\nLIMIT 5", StatementKind::Select, false},
        {"WITH x AS (SELECT 1) DELETE FROM t", StatementKind::Delete, true},
        {"DELETE FROM t\nWHERE a = 1 LIMIT 1", StatementKind::Delete, true},
        {"INSERT INTO t VALUES ('a\ninsert ') RETURNING a", StatementKind::InsertReturning, false},
        {"ANALYZE;\n", StatementKind::Unparsed, false},
        {"CREATE TEMP TABLE t (a)", StatementKind::CreateTable, false},
        {"select '\u00e9'", StatementKind::Select, false},
    };
    constexpr int threadCount = 8;
    // Counts the threads that have started; the spin loop holds each one until all eight are
    // running, so that their first calls overlap.
    std::atomic<int> ready = 0;
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            ++ready;
            while (ready < threadCount) {
            }
            for (int round = 0; round < 200; ++round) {
                for (const auto &c : cases) {
                    const auto statement = StatementClassifier::classify(c.text);
                    if (statement->kind() != c.kind || isDataDeleting(*statement) != c.deleting)
                        ++mismatches;
                }
                // Built anew in each round because parse appends to earlier results. The trailing
                // X has no semicolon and still counts, which makes three statements.
                StatementParser parser;
                if (parser.parse("SELECT 1; DELETE FROM t; X").size() != 3)
                    ++mismatches;
            }
        });
    }
    // The lambdas capture locals by reference, so the threads must end before the total is read
    // and those locals go away.
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}
