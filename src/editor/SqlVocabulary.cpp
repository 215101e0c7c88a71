/*
 * Two word lists are handed out by const reference, and they get their order in different ways.
 * The keyword list is written out in its final order and returned untouched, while the function
 * list is written by subject, with repeats, and is sorted and stripped of duplicates when it is
 * built. Each list is a static local of its own method, so it is built on the first call of that
 * method and the two can be asked for in either order. The lists share no other state, and nothing
 * changes them after they are built.
 */
#include "SqlVocabulary.h"

#include <algorithm>

// Returns the list exactly as it is typed below; no step sorts it or removes repeats. A new
// keyword therefore has to be put at its alphabetical place by hand, and one entered twice would
// stay twice. The order is not quite that of QString's operator<: a string that is a prefix of
// another compares as smaller, so sorting would put "CREATE" before "CREATE TABLE IF NOT EXISTS ".
// Sorting here would move the templates behind the plain word, and a binary search with operator<
// cannot rely on this list.
const QStringList &SqlVocabulary::keywords()
{
    // SQLite's keywords in alphabetical order, with the two CREATE templates
    // (each ending in a blank, ready for the name) just before CREATE.
    static const QStringList list{
        QStringLiteral("ABORT"), QStringLiteral("ACTION"), QStringLiteral("ADD"), QStringLiteral("AFTER"),
        QStringLiteral("ALL"), QStringLiteral("ALTER"), QStringLiteral("ALWAYS"), QStringLiteral("ANALYZE"),
        QStringLiteral("AND"), QStringLiteral("AS"), QStringLiteral("ASC"), QStringLiteral("ATTACH"),
        QStringLiteral("AUTOINCREMENT"), QStringLiteral("BEFORE"), QStringLiteral("BEGIN"),
        QStringLiteral("BETWEEN"), QStringLiteral("BY"), QStringLiteral("CASCADE"), QStringLiteral("CASE"),
        QStringLiteral("CAST"), QStringLiteral("CHECK"), QStringLiteral("COLLATE"), QStringLiteral("COLUMN"),
        QStringLiteral("COMMIT"), QStringLiteral("CONFLICT"), QStringLiteral("CONSTRAINT"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS "), QStringLiteral("CREATE VIEW IF NOT EXISTS "),
        QStringLiteral("CREATE"), QStringLiteral("CROSS"), QStringLiteral("CURRENT"),
        QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIME"), QStringLiteral("CURRENT_TIMESTAMP"),
        QStringLiteral("DATABASE"), QStringLiteral("DEFAULT"), QStringLiteral("DEFERRABLE"),
        QStringLiteral("DEFERRED"), QStringLiteral("DELETE"), QStringLiteral("DESC"),
        QStringLiteral("DETACH"), QStringLiteral("DISTINCT"), QStringLiteral("DO"), QStringLiteral("DROP"),
        QStringLiteral("EACH"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("ESCAPE"),
        QStringLiteral("EXCEPT"), QStringLiteral("EXCLUDE"), QStringLiteral("EXCLUSIVE"),
        QStringLiteral("EXISTS"), QStringLiteral("EXPLAIN"), QStringLiteral("FAIL"),
        QStringLiteral("FILTER"), QStringLiteral("FIRST"), QStringLiteral("FOLLOWING"),
        QStringLiteral("FOR"), QStringLiteral("FOREIGN"), QStringLiteral("FROM"), QStringLiteral("FULL"),
        QStringLiteral("GENERATED"), QStringLiteral("GLOB"), QStringLiteral("GROUP"),
        QStringLiteral("GROUPS"), QStringLiteral("HAVING"), QStringLiteral("IF"), QStringLiteral("IGNORE"),
        QStringLiteral("IMMEDIATE"), QStringLiteral("IN"), QStringLiteral("INDEX"),
        QStringLiteral("INDEXED"), QStringLiteral("INITIALLY"), QStringLiteral("INNER"),
        QStringLiteral("INSERT"), QStringLiteral("INSTEAD"), QStringLiteral("INTERSECT"),
        QStringLiteral("INTO"), QStringLiteral("IS"), QStringLiteral("ISNULL"), QStringLiteral("JOIN"),
        QStringLiteral("KEY"), QStringLiteral("LAST"), QStringLiteral("LEFT"), QStringLiteral("LIKE"),
        QStringLiteral("LIMIT"), QStringLiteral("MATCH"), QStringLiteral("MATERIALIZED"),
        QStringLiteral("NATURAL"), QStringLiteral("NO"), QStringLiteral("NOT"), QStringLiteral("NOTHING"),
        QStringLiteral("NOTNULL"), QStringLiteral("NULL"), QStringLiteral("NULLS"), QStringLiteral("OF"),
        QStringLiteral("OFFSET"), QStringLiteral("ON"), QStringLiteral("OR"), QStringLiteral("ORDER"),
        QStringLiteral("OTHERS"), QStringLiteral("OUTER"), QStringLiteral("OVER"),
        QStringLiteral("PARTITION"), QStringLiteral("PLAN"), QStringLiteral("PRAGMA"),
        QStringLiteral("PRECEDING"), QStringLiteral("PRIMARY"), QStringLiteral("QUERY"),
        QStringLiteral("RAISE"), QStringLiteral("RANGE"), QStringLiteral("RECURSIVE"),
        QStringLiteral("REFERENCES"), QStringLiteral("REGEXP"), QStringLiteral("REINDEX"),
        QStringLiteral("RELEASE"), QStringLiteral("RENAME"), QStringLiteral("REPLACE"),
        QStringLiteral("RESTRICT"), QStringLiteral("RETURNING"), QStringLiteral("RIGHT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("ROW"), QStringLiteral("ROWS"),
        QStringLiteral("SAVEPOINT"), QStringLiteral("SELECT"), QStringLiteral("SET"),
        QStringLiteral("TABLE"), QStringLiteral("TEMP"), QStringLiteral("TEMPORARY"), QStringLiteral("THEN"),
        QStringLiteral("TIES"), QStringLiteral("TO"), QStringLiteral("TRANSACTION"),
        QStringLiteral("TRIGGER"), QStringLiteral("UNBOUNDED"), QStringLiteral("UNION"),
        QStringLiteral("UNIQUE"), QStringLiteral("UPDATE"), QStringLiteral("USING"),
        QStringLiteral("VACUUM"), QStringLiteral("VALUES"), QStringLiteral("VIEW"),
        QStringLiteral("VIRTUAL"), QStringLiteral("WHEN"), QStringLiteral("WHERE"), QStringLiteral("WINDOW"),
        QStringLiteral("WITH"), QStringLiteral("WITHOUT"),
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // hold it between calls. A caller that wants to add or filter words has to work on its own
    // copy, since the shared list is const.
    return list;
}

// Unlike the keywords, these names are put in order by code, so a new one can be added to
// whichever group suits it. It should be typed in lower case, because nothing here converts the
// case: "Abs" and "abs" would both survive, and "Abs" would sort ahead of every lower-case name.
const QStringList &SqlVocabulary::functions()
{
    // The lambda is called on the spot, and its result initialises the constant. This allows
    // sorting and erasing on a list that can still be changed, while everyone outside sees only
    // the finished one. C++ runs the initialiser of a static local once; a second thread arriving
    // meanwhile waits for it to end, so no caller meets a half-sorted list.
    static const QStringList list = [] {
        // Repeats are expected in this raw list. Some come from one function having several
        // signatures, such as "round" or "substr"; "max" and "min" appear both among the core
        // functions and among the aggregates. The grouping is for the reader alone and is lost in
        // the sort, so an entry's place here has no effect on the result.
        QStringList names{
            // core functions, one entry per signature
            QStringLiteral("abs"), QStringLiteral("changes"), QStringLiteral("char"),
            QStringLiteral("coalesce"), QStringLiteral("glob"), QStringLiteral("hex"),
            QStringLiteral("ifnull"), QStringLiteral("iif"), QStringLiteral("instr"),
            QStringLiteral("last_insert_rowid"), QStringLiteral("length"), QStringLiteral("like"),
            QStringLiteral("like"), QStringLiteral("likelihood"), QStringLiteral("likely"),
            QStringLiteral("load_extension"), QStringLiteral("load_extension"), QStringLiteral("lower"),
            QStringLiteral("ltrim"), QStringLiteral("ltrim"), QStringLiteral("max"), QStringLiteral("min"),
            QStringLiteral("nullif"), QStringLiteral("printf"), QStringLiteral("quote"),
            QStringLiteral("random"), QStringLiteral("randomblob"), QStringLiteral("replace"),
            QStringLiteral("round"), QStringLiteral("round"), QStringLiteral("rtrim"),
            QStringLiteral("rtrim"), QStringLiteral("sign"), QStringLiteral("soundex"),
            QStringLiteral("sqlite_compileoption_get"), QStringLiteral("sqlite_compileoption_used"),
            QStringLiteral("sqlite_offset"), QStringLiteral("sqlite_source_id"),
            QStringLiteral("sqlite_version"), QStringLiteral("substr"), QStringLiteral("substr"),
            QStringLiteral("substring"), QStringLiteral("substring"), QStringLiteral("total_changes"),
            QStringLiteral("trim"), QStringLiteral("trim"), QStringLiteral("typeof"),
            QStringLiteral("unicode"), QStringLiteral("unlikely"), QStringLiteral("upper"),
            QStringLiteral("zeroblob"),
            // date and time
            QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("datetime"),
            QStringLiteral("julianday"), QStringLiteral("strftime"),
            // aggregates
            QStringLiteral("avg"), QStringLiteral("count"), QStringLiteral("count"),
            QStringLiteral("group_concat"), QStringLiteral("max"), QStringLiteral("min"),
            QStringLiteral("sum"), QStringLiteral("total"),
            // window functions
            QStringLiteral("row_number"), QStringLiteral("rank"), QStringLiteral("dense_rank"),
            QStringLiteral("percent_rank"), QStringLiteral("cume_dist"), QStringLiteral("ntile"),
            QStringLiteral("lag"), QStringLiteral("lead"), QStringLiteral("first_value"),
            QStringLiteral("last_value"), QStringLiteral("nth_value"),
            // mathematics
            QStringLiteral("acos"), QStringLiteral("acosh"), QStringLiteral("asin"), QStringLiteral("asinh"),
            QStringLiteral("atan"), QStringLiteral("atan2"), QStringLiteral("atanh"), QStringLiteral("ceil"),
            QStringLiteral("ceiling"), QStringLiteral("cos"), QStringLiteral("cosh"),
            QStringLiteral("degrees"), QStringLiteral("exp"), QStringLiteral("floor"), QStringLiteral("ln"),
            QStringLiteral("log"), QStringLiteral("log"), QStringLiteral("log10"), QStringLiteral("log2"),
            QStringLiteral("mod"), QStringLiteral("pi"), QStringLiteral("pow"), QStringLiteral("power"),
            QStringLiteral("radians"), QStringLiteral("sin"), QStringLiteral("sinh"), QStringLiteral("sqrt"),
            QStringLiteral("tan"), QStringLiteral("tanh"), QStringLiteral("trunc"),
            // JSON
            QStringLiteral("json"), QStringLiteral("json_array"), QStringLiteral("json_array_length"),
            QStringLiteral("json_extract"), QStringLiteral("json_insert"), QStringLiteral("json_object"),
            QStringLiteral("json_patch"), QStringLiteral("json_remove"), QStringLiteral("json_replace"),
            QStringLiteral("json_set"), QStringLiteral("json_type"), QStringLiteral("json_type"),
            QStringLiteral("json_valid"), QStringLiteral("json_quote"), QStringLiteral("json_group_array"),
            QStringLiteral("json_group_object"), QStringLiteral("json_each"), QStringLiteral("json_each"),
            QStringLiteral("json_tree"), QStringLiteral("json_tree"),
        };
        // Must come before the duplicates are removed, because std::unique compares neighbours
        // only: the two "max" entries stand in different groups and would both remain without it.
        // The comparison goes by UTF-16 code unit, where digits come before the underscore and the
        // underscore before lower-case letters, giving "log", "log10", "log2" and "json",
        // "json_array", "json_array_length".
        std::sort(names.begin(), names.end());
        // std::unique moves the kept names to the front and returns the end of that part, but does
        // not shorten the list; erase then cuts off the leftovers. For example, "substr",
        // "substr", "substring", "substring" becomes "substr", "substring" with two surplus slots
        // behind them. Without a repeat the erased range would be empty and the list would stay as
        // it is.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        // Hands the finished list over by value to the static constant; the local one ends with
        // the lambda, so a reference to it would dangle.
        return names;
    }();
    // Later calls arrive here directly, without sorting again, and get the same object each time.
    return list;
}
