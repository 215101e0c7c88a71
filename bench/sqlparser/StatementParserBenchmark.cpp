// Splitting and classifying SQL texts, against SQLite's own statement-end
// scanner (sqlite3_complete) cutting the same texts, at two sizes each to
// show that the cost grows linearly with the text.

#include "StatementParser.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// About 50 bytes a statement on average: a mix of kinds, with comments,
// literals holding semicolons and line breaks.
std::string mixedStatements(int count)
{
    static const char *const templates[] = {
        "SELECT name, score FROM players WHERE id = %d;\n",
        "INSERT INTO players (name, score) VALUES ('p;%d', 10);\n",
        "UPDATE players SET score = score + 1 WHERE id = %d;\n",
        "DELETE FROM players WHERE id = %d LIMIT 1;\n",
        "-- note %d\nSELECT count(*)\n  FROM players;\n",
        "/* %d */ PRAGMA table_info(players);\n",
        "WITH x AS (SELECT %d) SELECT * FROM x ORDER BY 1;\n",
        "REPLACE INTO \"team list\" VALUES (%d, \"a\");\n",
    };
    std::string text;
    char line[128];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, templates[i % std::size(templates)], i);
        text += line;
    }
    return text;
}

// One INSERT of many rows, about `bytes` long.
std::string multiRowInsert(std::size_t bytes)
{
    std::string text = "INSERT INTO t (id, name, score) VALUES\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "(" + std::to_string(i) + ", 'name " + std::to_string(i) + "', " + std::to_string(i * 7 % 1000) + "),\n";
    text += "(0, 'last', 0);";
    return text;
}

const std::string &textFor(int which)
{
    static const std::string texts[] = {
        mixedStatements(10000),
        multiRowInsert(500 * 1000),
        mixedStatements(1000),
        multiRowInsert(50 * 1000),
    };
    return texts[which];
}

void setLabel(benchmark::State &state, const std::string &text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SplitAndClassify(benchmark::State &state)
{
    const std::string &text = textFor(static_cast<int>(state.range(0)));
    std::size_t statements = 0;
    for (auto _ : state) {
        StatementParser parser;
        statements = parser.parse(text).size();
        benchmark::DoNotOptimize(statements);
    }
    state.counters["statements"] = static_cast<double>(statements);
    setLabel(state, text);
}

// Cuts the text at every semicolon after which sqlite3_complete reports a
// complete statement; the text is terminated in place, not copied.
void BM_Sqlite3Complete(benchmark::State &state)
{
    std::string text = textFor(static_cast<int>(state.range(0)));
    text.push_back('\0');
    std::size_t statements = 0;
    for (auto _ : state) {
        statements = 0;
        std::size_t start = 0;
        for (std::size_t i = text.find(';'); i != std::string::npos && i + 1 < text.size(); i = text.find(';', i + 1)) {
            const char saved = text[i + 1];
            text[i + 1] = '\0';
            const bool complete = sqlite3_complete(text.data() + start) != 0;
            text[i + 1] = saved;
            if (complete) {
                ++statements;
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(statements);
    }
    state.counters["statements"] = static_cast<double>(statements);
    setLabel(state, textFor(static_cast<int>(state.range(0))));
}

// 0: 10,000 mixed statements, 1: one 500 KB INSERT, 2 and 3: a tenth of each.
BENCHMARK(BM_SplitAndClassify)->ArgName("text")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Complete)->ArgName("text")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
