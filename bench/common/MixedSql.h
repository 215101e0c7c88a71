#pragma once

#include <array>
#include <cstddef>
#include <string>

// The generated SQL the highlighting benchmarks edit: statement after
// statement of six kinds (CREATE TABLE, SELECT with joins, a commented
// UPDATE, INSERT ... VALUES with an upsert, a trigger, a recursive WITH).
//
// With `ambiguousEnds`, some statements end while the grammar still holds two
// readings of them (an INSERT ... VALUES, a string literal or a qualified name
// as the last token); tree-sitter cannot reuse the nodes it built then, so an
// edit reparses the text from the edit to the end. Without, those statements
// are written so that they end unambiguously.
namespace bench_support {

// About `kilobytes` KB of mixed SQL, statement after statement.
inline std::u16string mixedSql(std::size_t kilobytes, bool ambiguousEnds)
{
    std::array<std::u16string, 6> templates{
        u"CREATE TABLE IF NOT EXISTS t@ (\n  id INTEGER PRIMARY KEY,\n  name TEXT NOT NULL DEFAULT 'é',\n"
        u"  price DECIMAL(10, 2) CHECK (price > 0),\n  owner INTEGER REFERENCES owners(id) ON DELETE CASCADE\n);\n",
        u"SELECT a.id, b.name AS n@, count(*) FROM t@ AS a JOIN owners b ON a.owner = b.id\n"
        u"  WHERE a.price / 2 > ?1 AND b.name LIKE '%x@%' GROUP BY a.id ORDER BY 3 DESC LIMIT 10;\n",
        u"-- change the prices of batch @\nUPDATE t@ SET price = price * 1.1, name = :name WHERE id IN (1, 2, 3);\n",
        u"INSERT INTO t@ (id, name, price) VALUES (@, 'naïve', 1.5), (@ + 1, x'CAFE', NULL)\n"
        u"  ON CONFLICT (id) DO UPDATE SET price = excluded.price;\n",
        u"/* a trigger\n   for table @ */\nCREATE TRIGGER tr@ AFTER DELETE ON t@ FOR EACH ROW BEGIN\n"
        u"  DELETE FROM owners WHERE id = old.owner; SELECT RAISE(ABORT, 'gone');\nEND;\n",
        u"WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < @)\n"
        u"  SELECT n, CASE WHEN n % 2 = 0 THEN 'even' ELSE 'odd' END FROM c;\n",
    };
    if (!ambiguousEnds) {
        templates[3] = u"INSERT INTO t@ (id, name, price) SELECT @, 'naïve', 1.5 FROM t@\n"
                       u"  ON CONFLICT (id) DO UPDATE SET price = excluded.price + 0;\n";
        templates[4] = u"/* a trigger\n   for table @ */\nCREATE TRIGGER tr@ AFTER DELETE ON t@ FOR EACH ROW BEGIN\n"
                       u"  DELETE FROM owners WHERE old.owner = id; SELECT RAISE(ABORT, 'gone') FROM t@;\nEND;\n";
    }
    std::u16string text;
    const std::size_t target = kilobytes * 1024;
    for (std::size_t index = 0; text.size() < target; ++index) {
        std::u16string statement = templates[index % templates.size()];
        std::u16string number;
        for (const char digit : std::to_string(index)) {
            number.push_back(static_cast<char16_t>(digit));
        }
        for (std::size_t at = statement.find(u'@'); at != std::u16string::npos; at = statement.find(u'@', at)) {
            statement.replace(at, 1, number);
        }
        text += statement;
    }
    return text;
}

} // namespace bench_support
