/*
 * Colours SQL text in a text storage from a tree-sitter parse tree and a highlight query.
 * updateTree() has to follow a text change first, so that the tree matches the storage;
 * applyHighlightsForChanges() then runs the query, gathers the captures as byte ranges and writes
 * attributes for them. Compiled queries are shared process-wide through a table of futures, while
 * parser and tree belong to one highlighter. A missing query, parser or tree is no error to the
 * caller: the text is left uncoloured.
 */
#include "DefaultSQLHighlights.h"

#include "SignpostInterval.h"
#include "SqlParserLog.h"
#include "StatementNodeLookup.h"
#include "SyntaxType.h"
#include "TsInputEdit.h"
#include "TsTreeCursor.h"
#include "sqlite_grammar/SqliteLanguage.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Capture names that fold onto a SyntaxType besides the 16 raw values.
struct CaptureAlias {
    std::string_view name;
    SyntaxType type;
};
constexpr CaptureAlias captureAliases[] = {
    {"variable", SyntaxType::variable},
    {"variable.parameter", SyntaxType::variable},
    {"punctuation.delimiter", SyntaxType::punctuation},
    {"punctuation.bracket", SyntaxType::punctuation},
    {"type.name", SyntaxType::type},
    {"pragma.name", SyntaxType::pragma},
};

// Aliases match whole names, so a dotted name such as "type.name" needs an entry of its own; names
// without one are looked up among the raw values.
std::optional<SyntaxType> syntaxTypeForCaptureName(std::string_view name)
{
    for (const CaptureAlias &alias : captureAliases) {
        if (alias.name == name) {
            return alias.type;
        }
    }
    return syntaxTypeFromRawValue(name);
}

// Each failure is reported once per process and query file, however many
// editors are opened.
void reportOnce(const std::filesystem::path &location, const std::string &problem)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    {
        // The lock covers the set only and is released before logging. The key joins path and
        // problem, so two different problems with one file are both reported.
        const std::lock_guard lock(mutex);
        if (!reported.insert(location.string() + '\n' + problem).second) {
            return;
        }
    }
    logSqlParser(SqlParserLogLevel::error, sqlParserHighlighterCategory,
                 problem + "; SQL text is left uncoloured.");
    if (sqlParserDebugLogging()) {
        logSqlParser(SqlParserLogLevel::debug, sqlParserHighlighterCategory,
                     "Highlight query location: " + location.string());
    }
}

std::optional<std::string> readFile(const std::filesystem::path &location)
{
    std::ifstream file(location, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return std::move(contents).str();
}

// Null stands for a query that could not be loaded; an empty path counts as unreadable without
// opening anything. sharedQuery() keeps the null like any result, so the file is not tried again
// in this process.
std::shared_ptr<const TsQuery> loadQuery(const std::filesystem::path &location)
{
    const std::optional<std::string> source = location.empty() ? std::nullopt : readFile(location);
    if (!source) {
        reportOnce(location, "The highlight query could not be read");
        return nullptr;
    }
    auto compiled = TsQuery::create(sqliteLanguage(), *source);
    if (auto *error = std::get_if<TsQueryError>(&compiled)) {
        reportOnce(location, "The highlight query does not compile (" + error->describe() + ")");
        return nullptr;
    }
    return std::make_shared<const TsQuery>(std::move(std::get<TsQuery>(compiled)));
}

// Compiling the query takes tens of milliseconds, so all highlighters share
// one compiled query per file (or the failure to load it) for the life of the
// process. The first to ask compiles it outside the lock, so that a thread
// that only looks whether it is ready never waits for the compile. Query
// cursors only read a compiled query.
using QueryFuture = std::shared_future<std::shared_ptr<const TsQuery>>;

// Holds no future when the query was never asked for and none was to be made, a future alone when
// another caller makes or made it, and both when the caller has to fulfil the promise.
struct QueryEntry {
    std::optional<QueryFuture> future;
    std::promise<std::shared_ptr<const TsQuery>> *promise = nullptr; // set for the one who compiles it
};

// The query of `location`; when nobody has asked for it yet, a new entry
// whose promise the caller keeps, or none when `create` is false.
QueryEntry queryEntry(const std::filesystem::path &location, bool create)
{
    static std::mutex mutex;
    static std::map<std::filesystem::path, QueryFuture> queries;
    // Search and insertion share one lock, so a path hands out its promise once.
    const std::lock_guard lock(mutex);
    const auto known = queries.find(location);
    if (known != queries.end()) {
        return {known->second, nullptr};
    }
    if (!create) {
        return {};
    }
    auto *promise = new std::promise<std::shared_ptr<const TsQuery>>;
    QueryFuture future = promise->get_future().share();
    queries.emplace(location, future);
    return {future, promise};
}

std::shared_ptr<const TsQuery> sharedQuery(const std::filesystem::path &location)
{
    const QueryEntry entry = queryEntry(location, true);
    if (entry.promise) {
        // Other threads block in get() until this value is set, so a failed load has to be passed
        // on as null too. Deleting the promise afterwards leaves the result alive, as the futures
        // hold the shared state.
        entry.promise->set_value(loadQuery(location));
        delete entry.promise;
    }
    return entry.future->get();
}

} // namespace

DefaultSQLHighlights::DefaultSQLHighlights(AttributeProvider attributeProvider)
    : DefaultSQLHighlights(std::move(attributeProvider), defaultQueryLocation())
{
}

DefaultSQLHighlights::DefaultSQLHighlights(AttributeProvider attributeProvider,
                                           const std::filesystem::path &queryLocation)
    : attributeProvider_(std::move(attributeProvider))
    , query_(sharedQuery(queryLocation))
    , parser_(TsParser::create(sqliteLanguage()))
    , owningThread_(std::this_thread::get_id())
{
    if (!parser_) {
        reportOnce(queryLocation, "The tree-sitter runtime refuses the SQLite grammar");
    }
    mapCaptures();
}

// Takes a query compiled earlier, for example one from compiledQuery(), so construction does not
// wait for a compile. A null query is accepted and leaves nothing to colour with.
DefaultSQLHighlights::DefaultSQLHighlights(AttributeProvider attributeProvider,
                                           std::shared_ptr<const TsQuery> query)
    : attributeProvider_(std::move(attributeProvider))
    , query_(std::move(query))
    , parser_(TsParser::create(sqliteLanguage()))
    , owningThread_(std::this_thread::get_id())
{
    if (!parser_) {
        reportOnce({}, "The tree-sitter runtime refuses the SQLite grammar");
    }
    mapCaptures();
}

std::shared_ptr<const TsQuery> DefaultSQLHighlights::compiledQuery(const std::filesystem::path &queryLocation)
{
    return sharedQuery(queryLocation);
}

// An empty optional means the query was not asked for or is still compiling; a null pointer inside
// means loading has failed. Asking with create false matters, since a new entry made here would
// have a promise nobody fulfils, and sharedQuery() would wait on it for good.
std::optional<std::shared_ptr<const TsQuery>>
DefaultSQLHighlights::compiledQueryIfReady(const std::filesystem::path &queryLocation)
{
    const QueryEntry entry = queryEntry(queryLocation, false);
    if (!entry.future || entry.future->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    return entry.future->get();
}

// The position in captureTypes_ is the capture id, so names that are empty or map to no type still
// get an entry; leaving one out would shift the types of the later ids.
void DefaultSQLHighlights::mapCaptures()
{
    if (query_) {
        for (std::uint32_t id = 0; id < query_->captureCount(); ++id) {
            const std::string_view name = query_->captureName(id);
            captureTypes_.push_back({!name.empty(), syntaxTypeForCaptureName(name)});
        }
    }
}

// Starts from the folder above the one holding the executable: /opt/app/bin/tool leads to a file
// under /opt/app/share. If the link cannot be read, the empty path makes loadQuery() report the
// query as unreadable.
std::filesystem::path DefaultSQLHighlights::defaultQueryLocation()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return (executable.parent_path().parent_path() / "share" / "pelorax" / "highlights.scm").lexically_normal();
}

std::optional<HighlightError> DefaultSQLHighlights::updateTree(std::int64_t editedLocation, std::int64_t editedLength,
                                                               std::int64_t changeInLength, std::u16string_view text)
{
    const SignpostInterval signpost(sqlParserHighlighterCategory, "updateTree");
    if (!parser_) {
        tree_.reset();
        return std::nullopt;
    }
    std::optional<TsTree> parsed;
    const std::optional<TsInputEdit> edit =
        tree_ ? TsInputEdit::fromUtf16Edit(editedLocation, editedLength, changeInLength) : std::nullopt;
    if (edit) {
        // The old tree has to be shifted by the edit before it is reused, otherwise its nodes
        // would be matched with the wrong places in the new text. Without an old tree or a usable
        // edit, the text is parsed from scratch.
        tree_->edit(*edit);
        parsed = parser_->parseInChunks(text, &*tree_);
    } else {
        parsed = parser_->parse(text);
    }
    tree_ = std::move(parsed);
    return std::nullopt;
}

std::optional<HighlightError> DefaultSQLHighlights::applyHighlightsForChanges(TextStorage &storage,
                                                                              std::optional<Utf16Range> range)
{
    if (!onOwningThread("applyHighlightsForChanges")) {
        return HighlightError{"applyHighlightsForChanges called off the highlighter's thread"};
    }
    const SignpostInterval signpost(sqlParserHighlighterCategory, "applyHighlightsForChanges");
    if (!tree_ || !query_) {
        return std::nullopt;
    }
    const TsNode root = tree_->rootNode();
    if (root.isNull()) {
        return std::nullopt;
    }
    if (!range) {
        TsQueryCursor cursor;
        cursor.exec(*query_, root);
        applyCaptures(storage, cursor);
        return std::nullopt;
    }
    // Byte offsets are 32 bits: a range reaching further is clamped, which
    // changes nothing since no node lies beyond the text.
    constexpr std::uint64_t maxByte = 0xffffffff;
    // The tree counts bytes of UTF-16, two per unit: a range at 10 of length 5 becomes bytes 20 to
    // 30. Doubling in 64 bits lets the clamp see the full value instead of a wrapped one.
    const auto startByte =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(2 * static_cast<std::uint64_t>(range->location), maxByte));
    const auto endByte =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(2 * static_cast<std::uint64_t>(range->end()), maxByte));
    // A query cursor limited to a byte range still steps over every child of
    // the root before the range, which grows with the text. So the query runs
    // over each top-level node that meets the range instead, found without
    // visiting the ones before it; the captures are the same, in the same
    // order, for every pattern that does not name the root as a parent.
    std::vector<CapturedRange> captured;
    TsTreeCursor walker(root);
    if (walker.gotoFirstChildForByte(startByte)) {
        do {
            const TsNode node = walker.currentNode();
            // Siblings come in text order, so the first one starting at or behind the end finishes
            // the walk.
            if (node.startByte() >= endByte) {
                break;
            }
            TsQueryCursor cursor;
            cursor.setByteRange(startByte, endByte);
            cursor.exec(*query_, node);
            collectCaptures(cursor, captured);
        } while (walker.gotoNextSibling());
    }
    applyCapturedRanges(storage, captured);
    return std::nullopt;
}

// The cursor must have been run with this highlighter's query, because its capture indices are
// looked up in captureTypes_.
void DefaultSQLHighlights::applyCaptures(TextStorage &storage, TsQueryCursor &cursor)
{
    if (!onOwningThread("applyCaptures") || !query_) {
        return;
    }
    std::vector<CapturedRange> captured;
    collectCaptures(cursor, captured);
    applyCapturedRanges(storage, captured);
}

// Drains the cursor and appends to the list, so that several cursors can fill one list in order.
// Named captures without a type are kept, as they still widen the span cleared in
// applyCapturedRanges().
void DefaultSQLHighlights::collectCaptures(TsQueryCursor &cursor, std::vector<CapturedRange> &captured) const
{
    while (const std::optional<TSQueryMatch> match = cursor.nextMatch()) {
        for (std::uint16_t index = 0; index < match->capture_count; ++index) {
            const TSQueryCapture &capture = match->captures[index];
            if (capture.index >= captureTypes_.size() || !captureTypes_[capture.index].named) {
                continue;
            }
            const TsNode node(capture.node);
            captured.push_back({captureTypes_[capture.index].type, node.startByte(), node.endByte()});
        }
    }
}

void DefaultSQLHighlights::applyCapturedRanges(TextStorage &storage, const std::vector<CapturedRange> &captured)
{
    storage.beginEditing();
    if (!captured.empty()) {
        // The span runs from the smallest start to the largest end, gaps included: bytes 20 to 30
        // and 8 to 16 give units 4 to 15, a length of 11. It is cleared before the loop, so that
        // underlines set there survive.
        std::size_t spanStart = captured.front().startByte / 2;
        std::size_t spanEnd = captured.front().endByte / 2;
        for (const CapturedRange &range : captured) {
            spanStart = std::min<std::size_t>(spanStart, range.startByte / 2);
            spanEnd = std::max<std::size_t>(spanEnd, range.endByte / 2);
        }
        storage.removeAttribute(TextAttributeName::underlineStyle, Utf16Range{spanStart, spanEnd - spanStart});
    }
    // The range is filled in before the provider is called and read when the provider asks for the
    // text, so text nobody asks for is not fetched. captureText refers to this local and must not
    // be used after this method returns.
    struct CaptureContext {
        TextStorage *storage;
        Utf16Range range;
    } context{&storage, {}};
    // Captures one pointer only, so that no capture allocates a closure.
    const CaptureTextFunction captureText = [&context] {
        return context.storage->attributedSubstring(context.range).string;
    };
    for (const CapturedRange &range : captured) {
        const Utf16Range utf16{range.startByte / 2, range.endByte / 2 - range.startByte / 2};
        if (utf16.length == 0 || !range.type) {
            continue;
        }
        context.range = utf16;
        // Only object captures go through the declaration lookup, which searches the tree and
        // reads text.
        const SyntaxType type =
            *range.type == SyntaxType::object && isDeclaredName(range, storage) ? SyntaxType::identifier : *range.type;
        storage.setAttributes(attributeProvider_(type, captureText), utf16);
    }
    storage.endEditing();
}

// Finds the smallest node covering the range and compares its text with the names declared around
// it. The text comes from the storage, so storage and tree have to agree.
bool DefaultSQLHighlights::isDeclaredName(const CapturedRange &range, const TextStorage &storage) const
{
    if (!tree_) {
        return false;
    }
    const TsNode name = tree_->rootNode().descendantForByteRange(range.startByte, range.endByte);
    const auto textOf = [&storage](TsNode node) {
        const Utf16Range utf16 = node.utf16Range();
        return storage.attributedSubstring(utf16).string;
    };
    const std::vector<TsNode> declared = namesDeclaredAround(name);
    if (declared.empty()) {
        return false;
    }
    const std::u16string written = textOf(name);
    return std::any_of(declared.begin(), declared.end(), [&](TsNode declaration) {
        // Leaves out the node itself, or a declaration would match its own name.
        return !(declaration == name) && sameSqlName(textOf(declaration), written);
    });
}

// Logs a mismatch itself, so callers only have to return before touching the storage.
bool DefaultSQLHighlights::onOwningThread(std::string_view operation) const
{
    if (std::this_thread::get_id() == owningThread_) {
        return true;
    }
    logSqlParser(SqlParserLogLevel::error, sqlParserHighlighterCategory,
                 std::string(operation) + " called off the highlighter's thread; nothing was coloured.");
    return false;
}
