// Highlighting cost on a large editor text: the first full parse, one typed
// character followed by colouring the visible window, and the same edit
// followed by colouring the whole text. Also the compile of the installed
// highlight query, which every process does once (goal: compile_ms <= 100).
//
// Each runs on both flavours of mixed SQL (common/MixedSql.h): with and
// without statements that end inside a grammar ambiguity.

#include "common/MixedSql.h"
#include "sqlparser/DefaultSQLHighlights.h"

#include <benchmark/benchmark.h>

#include "sqlite_grammar/SqliteLanguage.h"

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Counts what the highlighter asks of it, keeping nothing.
class CountingTextStorage : public TextStorage {
public:
    explicit CountingTextStorage(const std::u16string &text)
        : text_(text)
    {
    }

    [[nodiscard]] std::u16string string() const override { return text_; }
    [[nodiscard]] AttributedText attributedSubstring(Utf16Range range) const override
    {
        return {text_.substr(range.location, range.length), {}};
    }
    void setAttributes(const std::optional<TextAttributes> &, Utf16Range) override { ++changes; }
    void removeAttribute(TextAttributeName, Utf16Range) override { ++changes; }
    void beginEditing() override {}
    void endEditing() override {}

    std::size_t changes = 0;

private:
    const std::u16string &text_;
};

AttributeProvider editorLikeProvider()
{
    std::array<TextAttributes, 16> byType;
    for (const SyntaxType type : allSyntaxTypes()) {
        TextAttributes &attributes = byType[static_cast<std::size_t>(type)];
        attributes.set(TextAttributeName::font, std::string("editor"));
        attributes.set(TextAttributeName::foregroundColor, TextColor{40, 80, static_cast<std::uint8_t>(type), 255});
    }
    return [byType](SyntaxType type, const CaptureTextFunction &captureText) {
        if (type == SyntaxType::object) {
            benchmark::DoNotOptimize(captureText());
        }
        return byType[static_cast<std::size_t>(type)];
    };
}

std::int64_t length(const std::u16string &text)
{
    return static_cast<std::int64_t>(text.size());
}

void BM_FirstFullParse(benchmark::State &state)
{
    const std::u16string text = bench_support::mixedSql(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    DefaultSQLHighlights highlighter(editorLikeProvider());
    for (auto _ : state) {
        // Without a tree the update parses the whole text.
        state.PauseTiming();
        highlighter.setTree(std::nullopt);
        state.ResumeTiming();
        benchmark::DoNotOptimize(highlighter.updateTree(0, length(text), length(text), text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length(text) * 2);
}

// Types one character in the middle of the text, or takes it out again, so
// that every iteration is an edit of the same text.
void editAndColour(benchmark::State &state, bool wholeText)
{
    std::u16string text = bench_support::mixedSql(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    DefaultSQLHighlights highlighter(editorLikeProvider());
    (void)highlighter.updateTree(0, length(text), length(text), text);
    const std::size_t middle = text.size() / 2;
    constexpr std::size_t window = 4096;
    bool inserted = false;
    std::size_t changes = 0;
    for (auto _ : state) {
        if (inserted) {
            text.erase(middle, 1);
            (void)highlighter.updateTree(static_cast<std::int64_t>(middle), 0, -1, text);
        } else {
            text.insert(middle, 1, u'x');
            (void)highlighter.updateTree(static_cast<std::int64_t>(middle), 1, 1, text);
        }
        inserted = !inserted;
        CountingTextStorage storage(text);
        const std::optional<Utf16Range> range =
            wholeText ? std::nullopt : std::optional<Utf16Range>(Utf16Range{middle - window / 2, window});
        (void)highlighter.applyHighlightsForChanges(storage, range);
        changes += storage.changes;
    }
    state.counters["attributeChanges"] =
        benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
}

// Colouring the window alone, without an edit: the highlighter's own share of
// the edit above.
void BM_ColourWindow(benchmark::State &state)
{
    const std::u16string text = bench_support::mixedSql(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    DefaultSQLHighlights highlighter(editorLikeProvider());
    (void)highlighter.updateTree(0, length(text), length(text), text);
    constexpr std::size_t window = 4096;
    const Utf16Range range{text.size() / 2 - window / 2, window};
    for (auto _ : state) {
        CountingTextStorage storage(text);
        (void)highlighter.applyHighlightsForChanges(storage, range);
        benchmark::DoNotOptimize(storage.changes);
    }
}

void BM_EditThenColourWindow(benchmark::State &state)
{
    editAndColour(state, false);
}

void BM_EditThenColourWholeText(benchmark::State &state)
{
    editAndColour(state, true);
}

} // namespace

void sizesAndFlavours(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"kb", "ambiguousEnds"})->ArgsProduct({{50, 100, 200, 500}, {1, 0}});
}

void BM_CompileHighlightQuery(benchmark::State &state)
{
    std::ifstream file(DefaultSQLHighlights::defaultQueryLocation());
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto compiled = TsQuery::create(sqliteLanguage(), source);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        if (!std::holds_alternative<TsQuery>(compiled)) {
            state.SkipWithError("the highlight query does not compile");
            return;
        }
        benchmark::DoNotOptimize(compiled);
    }
    state.counters["compile_max_ms"] = slowest;
    state.counters["bound_ms"] = 100;
}

BENCHMARK(BM_CompileHighlightQuery)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFullParse)->Apply(sizesAndFlavours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditThenColourWindow)->Apply(sizesAndFlavours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditThenColourWholeText)->Apply(sizesAndFlavours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourWindow)->Apply(sizesAndFlavours)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
