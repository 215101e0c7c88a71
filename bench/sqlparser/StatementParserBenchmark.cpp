// Splitting and classifying SQL texts, against SQLite's own statement-end
// scanner (sqlite3_complete) cutting the same texts, at two sizes each to
// show that the cost grows linearly with the text.

#include "sqlparser/StatementParser.h"
#include "sqlparser/StatementParserLexer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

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

// Short names as a music catalogue holds them: some with accents, some
// with an apostrophe that the dump doubles.
const char *const names[] = {
    "For Those About To Rock", "Balls to the Wall", "Restless and Wild", "Princess of the Dawn",
    "Put The Finger On You", "Let's Get It Up", "Inject The Venom", "Snowballed", "Evil Walks", "C.O.D.",
    "Breaking The Rules", "Night Of The Long Knives", "Spellbound", "Go Down", "Dog Eat Dog", "Let There Be Rock",
    "Bad Boy Boogie", "Problem Child", "Overdose", "Hell Ain't A Bad Place To Be", "Whole Lotta Rosie",
    "Walk On Water", "Love In An Elevator", "Rag Doll", "What It Takes", "Dude (Looks Like A Lady)",
    "Janie's Got A Gun", "Cryin'", "Amazing", "Antônio Carlos Jobim", "Mötley Crüe", "Samba Da Bênção",
    "Garota De Ipanema", "Pedro Álvares", "Os Mutantes", "Rock Da Cachorra", "Eu Sei Que Vou Te Amar",
};

// A name in SQL quotes.
std::string quotedName(std::size_t index)
{
    std::string text = "'";
    for (const char *c = names[index % std::size(names)]; *c; ++c) {
        text += *c;
        if (*c == '\'')
            text += '\'';
    }
    return text + "'";
}

// One row of the track table, as a dump writes it.
std::string trackRow(int id)
{
    const auto n = static_cast<std::size_t>(id);
    return std::to_string(id) + "," + quotedName(n) + "," + std::to_string(id / 12 + 1) + ",1,"
           + std::to_string(id % 25 + 1) + "," + quotedName(n * 7 + 3) + "," + std::to_string(200000 + id * 37 % 300000)
           + "," + std::to_string(6000000 + id * 7919 % 5000000) + ",0.99";
}

// A music-store sample script: `statements` INSERTs of many rows each,
// about 10.5 KB a statement (57 make about 600 KB).
std::string multiRowInsertScript(int statements)
{
    std::string text = "CREATE TABLE \"Track\" (\"TrackId\" INTEGER PRIMARY KEY, \"Name\" TEXT, \"AlbumId\" INTEGER,\n"
                       "  \"MediaTypeId\" INTEGER, \"GenreId\" INTEGER, \"Composer\" TEXT, \"Milliseconds\" INTEGER,\n"
                       "  \"Bytes\" INTEGER, \"UnitPrice\" NUMERIC);\n";
    int id = 1;
    for (int s = 0; s < statements; ++s) {
        text += "INSERT INTO \"Track\" (\"TrackId\", \"Name\", \"AlbumId\", \"MediaTypeId\", \"GenreId\", "
                "\"Composer\", \"Milliseconds\", \"Bytes\", \"UnitPrice\") VALUES\n";
        for (int row = 0; row < 135; ++row, ++id)
            text += (row ? ",\n    (" : "    (") + trackRow(id) + ")";
        text += ";\n";
    }
    return text;
}

// A .dump of one table: `rows` one-row INSERTs in one transaction, about
// 70 bytes a statement (15,000 make about 1 MB).
std::string oneRowInsertDump(int rows)
{
    std::string text = "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n"
                       "CREATE TABLE album(id INTEGER PRIMARY KEY, title TEXT, artist TEXT, year INTEGER);\n";
    for (int id = 1; id <= rows; ++id) {
        const auto n = static_cast<std::size_t>(id);
        text += "INSERT INTO album VALUES(" + std::to_string(id) + "," + quotedName(n) + "," + quotedName(n * 5 + 1)
                + "," + std::to_string(1960 + id % 60) + ");\n";
    }
    return text + "COMMIT;\n";
}

const std::string &textFor(int which)
{
    static const std::string texts[] = {
        mixedStatements(10000),
        multiRowInsert(500 * 1000),
        multiRowInsertScript(57),
        oneRowInsertDump(15000),
        mixedStatements(1000),
        multiRowInsert(50 * 1000),
        multiRowInsertScript(6),
        oneRowInsertDump(1500),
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

// The scanner alone: the segments and their classification texts, without
// classifying them or making statements.
void BM_Scan(benchmark::State &state)
{
    const std::string &text = textFor(static_cast<int>(state.range(0)));
    std::size_t segments = 0;
    for (auto _ : state) {
        segments = 0;
        StatementParser::Lexer lexer(text, [&](const StatementParser::CurrentStatement &) {
            ++segments;
            return true;
        });
        lexer.scan();
        benchmark::DoNotOptimize(segments);
    }
    state.counters["statements"] = static_cast<double>(segments);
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

// 0: 10,000 mixed statements, 1: one 500 KB INSERT, 2: a music-store script
// of 57 INSERTs of 135 rows (about 600 KB), 3: a .dump of 15,000 one-row
// INSERTs (about 1 MB); 4 to 7: about a tenth of each.
// With --benchmark_repetitions, "min" is the steadiest figure on a busy
// machine.
double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_SplitAndClassify)->ArgName("text")->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Scan)->ArgName("text")->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(BM_Sqlite3Complete)->ArgName("text")->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

BENCHMARK_MAIN();
