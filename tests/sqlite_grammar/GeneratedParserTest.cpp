/*
 * Regenerates the SQL parser in a temporary directory and compares the result byte for byte with
 * the committed files. The generator is located first and asked for its version, then run through
 * the shell on copies of the grammar's inputs, so the committed directory is only read. A
 * generator of another version skips the check, but one that is found and does not run fails it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

// The generated parser under src/ is committed beside grammar.js and must be
// exactly what the generator makes of it. Users building the application need
// no generator, so without one this check skips.

namespace fs = std::filesystem;

namespace {

// PELORAX_GRAMMAR_DIR is a macro that the build must define. Both the inputs to copy and the
// committed results are read from below this directory.
const fs::path grammarDir = PELORAX_GRAMMAR_DIR;

// The generator named by TREE_SITTER, else the one found when configuring,
// else a tree-sitter on PATH.
std::optional<fs::path> findGenerator()
{
    // A variable that is set but empty counts as unset. A named path is returned without a look at
    // the disk, so a wrong one fails the version call in the test instead of falling through to
    // the next source.
    if (const char *named = std::getenv("TREE_SITTER"); named && *named)
        return fs::path(named);
    if (const std::string configured = PELORAX_TREE_SITTER; !configured.empty())
        return fs::path(configured);
    const char *path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    // PATH is split at colons, and an empty entry stands for the current directory. For example
    // "/usr/bin::/opt" tries /usr/bin/tree-sitter, ./tree-sitter and /opt/tree-sitter in that
    // order, and the first match wins.
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / "tree-sitter";
        // With the error_code overloads, a PATH entry that does not exist or cannot be read counts
        // as no match instead of throwing.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)
            && (fs::status(candidate, error).permissions() & fs::perms::owner_exec) != fs::perms::none)
            return candidate;
    }
    return std::nullopt;
}

// Inside single quotes the shell treats no character as special except the quote itself. Each
// quote in the text therefore closes the string, adds an escaped quote and opens a new string:
// it's becomes 'it'\''s'.
std::string shellQuoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Runs a shell command; returns its standard output, or nothing on failure.
std::optional<std::string> run(const std::string &command)
{
    // Closes the pipe when run leaves early, for instance when appending to the string throws. The
    // normal path takes the pipe back from the pointer to see the exit status.
    struct PipeCloser {
        void operator()(FILE *pipe) const { pclose(pipe); }
    };
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    // fread returns 0 at the end of the output, which ends the loop. Reading to the end before
    // closing keeps the command from writing into a closed pipe.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        out.append(buffer, n);
    // release() gives up ownership, so the pipe is closed exactly once. pclose waits for the
    // command, and a nonzero result covers a failing exit status as well as a command ended by a
    // signal. A command that succeeds and prints nothing gives an empty string, not nullopt.
    if (pclose(pipe.release()) != 0)
        return std::nullopt;
    return out;
}

// Reads in binary mode so that no line ending is translated before the comparison. A file that
// cannot be opened gives an empty string, which the test checks for separately.
std::string contents(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Owns a fresh directory and removes it with its contents on destruction. Copying is deleted
// because two owners would remove the same directory. The path stays empty when creation failed,
// so users must check it first.
class TemporaryDirectory
{
public:
    TemporaryDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "pelorax-grammar-XXXXXX").string();
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs the
        // writable buffer and the final name is read back from the same string.
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TemporaryDirectory()
    {
        if (!m_path.empty()) {
            // The error_code overload keeps a failed removal from throwing out of the destructor.
            std::error_code ignored;
            fs::remove_all(m_path, ignored);
        }
    }
    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    [[nodiscard]] const fs::path &path() const { return m_path; }

private:
    fs::path m_path;
};

TEST(GeneratedParser, AgreesWithTheGrammarSource)
{
    const std::optional<fs::path> generator = findGenerator();
    if (!generator)
        GTEST_SKIP() << "no tree-sitter generator: TREE_SITTER names none, none was found when "
                        "configuring and none is on PATH, so the committed parser cannot be "
                        "regenerated";

    const std::optional<std::string> version = run(shellQuoted(generator->string()) + " --version");
    ASSERT_TRUE(version) << "the generator " << *generator << " does not run";
    // The leading space and the trailing dot delimit the number: " 0.22." is found in "tree-sitter
    // 0.22.5", but not in "tree-sitter 0.220.1" or "tree-sitter 10.22.1".
    if (version->find(" 0.22.") == std::string::npos)
        GTEST_SKIP() << "the committed parser comes from tree-sitter 0.22; " << *generator
                     << " is " << *version;

    const TemporaryDirectory work;
    // Stops here if the directory could not be made, since the copies below would otherwise go to
    // paths relative to the current directory.
    ASSERT_FALSE(work.path().empty());
    for (const char *file : {"grammar.js", "package.json"})
        fs::copy_file(grammarDir / file, work.path() / file);

    // The && keeps the generator from running in the wrong directory when cd fails. Standard error
    // is merged into standard output because run captures only the latter, and the search for
    // "conflict" below has to see the generator's messages too.
    const std::string command = "cd " + shellQuoted(work.path().string()) + " && "
                                + shellQuoted(generator->string())
                                + " generate --abi 14 --no-bindings 2>&1";
    const std::optional<std::string> output = run(command);
    ASSERT_TRUE(output) << "generation failed";
    EXPECT_EQ(output->find("conflict"), std::string::npos) << *output;

    for (const char *file : {"src/parser.c", "src/grammar.json", "src/node-types.json",
                             "src/tree_sitter/parser.h", "src/tree_sitter/alloc.h",
                             "src/tree_sitter/array.h"}) {
        const std::string regenerated = contents(work.path() / file);
        // Without this check a file missing on both sides would pass, as two empty strings are
        // equal. Only the grammar's inputs were copied, so a file found here was written by the
        // generator.
        EXPECT_FALSE(regenerated.empty()) << file;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full, as
        // EXPECT_EQ would.
        EXPECT_TRUE(regenerated == contents(grammarDir / file))
            << file << " differs from what grammar.js generates; regenerate and commit it";
    }
}

} // namespace
