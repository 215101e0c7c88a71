#pragma once

#include "AttributeProvider.h"
#include "SQLHighlights.h"
#include "TsParser.h"
#include "TsQuery.h"
#include "TsQueryCursor.h"
#include "TsTree.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// Keeps a syntax tree of the editor text up to date and colours ranges of it
// with the highlight query "highlights.scm".
//
// One per editor, used only from the thread that created it (the GUI thread);
// the colouring operations refuse other threads with an error. The highlighter
// owns its parser and tree and keeps the attribute provider for its whole
// life; the compiled query, which is only read, is shared by all highlighters
// that load the same file.
//
// A query file that is missing, unreadable or does not compile is logged once
// per file and leaves the text uncoloured; the tree is still kept, so that the
// statement around the caret can be found.
class DefaultSQLHighlights : public SQLHighlights {
public:
    // The highlight query installed with the running executable.
    explicit DefaultSQLHighlights(AttributeProvider attributeProvider);
    DefaultSQLHighlights(AttributeProvider attributeProvider, const std::filesystem::path &queryLocation);

    // With a query compiled beforehand (compiledQuery); none colours nothing.
    DefaultSQLHighlights(AttributeProvider attributeProvider, std::shared_ptr<const TsQuery> query);

    // The query of the file, compiled by the first caller for the whole
    // process (none when it cannot be read or does not compile); a caller
    // that comes while another compiles it waits for that compile. Any
    // thread.
    [[nodiscard]] static std::shared_ptr<const TsQuery> compiledQuery(const std::filesystem::path &queryLocation);
    // The same without waiting: none while the query is not compiled yet,
    // including when nobody has asked for it.
    [[nodiscard]] static std::optional<std::shared_ptr<const TsQuery>>
    compiledQueryIfReady(const std::filesystem::path &queryLocation);

    // "share/pelorax/highlights.scm" beside the folder of the running
    // executable ("../share/pelorax" from it).
    [[nodiscard]] static std::filesystem::path defaultQueryLocation();

    // The tree of the text last given to updateTree; none before the first
    // update or after a parse that yielded none.
    [[nodiscard]] const std::optional<TsTree> &tree() const { return tree_; }
    void setTree(std::optional<TsTree> tree) { tree_ = std::move(tree); }

    // True when the query compiled, so that ranges can be coloured.
    [[nodiscard]] bool hasQuery() const { return query_ != nullptr; }

    // The first update, and any edit that cannot be expressed as a tree-sitter
    // edit, parses the whole text; later ones edit the tree and reparse
    // incrementally, reading the text in chunks.
    std::optional<HighlightError> updateTree(std::int64_t editedLocation, std::int64_t editedLength,
                                             std::int64_t changeInLength, std::u16string_view text) override;

    // Without a tree or a query this touches nothing. Otherwise the query runs
    // over the range's bytes (the whole tree without a range) and what it
    // captures is coloured as applyCaptures does, in one editing group.
    std::optional<HighlightError> applyHighlightsForChanges(TextStorage &storage,
                                                            std::optional<Utf16Range> range) override;

    // Sets the attributes of every capture of `cursor` (already executed on the
    // tree) inside one editing group of `storage`: removes the underline style
    // over the span of all captures, then replaces the attributes of each
    // non-empty capture whose name maps to a SyntaxType, later captures winning.
    virtual void applyCaptures(TextStorage &storage, TsQueryCursor &cursor);

private:
    // A capture as the highlighter takes it: its SyntaxType (none when the
    // name maps to none) and its node's bytes.
    struct CapturedRange {
        std::optional<SyntaxType> type;
        std::uint32_t startByte;
        std::uint32_t endByte;
    };

    void mapCaptures();
    void collectCaptures(TsQueryCursor &cursor, std::vector<CapturedRange> &captured) const;
    void applyCapturedRanges(TextStorage &storage, const std::vector<CapturedRange> &captured);
    // True when the object name of `range` is one its statement declares (an
    // alias, a common table expression): no object of the database.
    [[nodiscard]] bool isDeclaredName(const CapturedRange &range, const TextStorage &storage) const;
    [[nodiscard]] bool onOwningThread(std::string_view operation) const;

    // What each capture id of the query maps to, worked out once.
    struct CaptureType {
        bool named = false;
        std::optional<SyntaxType> type;
    };

    AttributeProvider attributeProvider_;
    std::shared_ptr<const TsQuery> query_;
    std::optional<TsParser> parser_;
    std::optional<TsTree> tree_;
    std::vector<CaptureType> captureTypes_;
    std::thread::id owningThread_;
};
