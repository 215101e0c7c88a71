#pragma once

#include <functional>
#include <string_view>

// The logging hook of the sqlparser library, which has no logging framework of
// its own. Categories are "com.tarv-software.sqlparser.<category>".
//
// By default error messages go to standard error and debug messages are
// dropped. The application installs a sink that forwards both to its logging
// categories. Install the sink once, before the library is used from several
// threads; logging itself may happen on any thread.

enum class SqlParserLogLevel { debug, error };

using SqlParserLogSink = std::function<void(SqlParserLogLevel level, std::string_view category, std::string_view message)>;

inline constexpr std::string_view sqlParserHighlighterCategory = "com.tarv-software.sqlparser.highlighter";
inline constexpr std::string_view sqlParserFormatterCategory = "com.tarv-software.sqlparser.formatter";

// Replaces the sink; an empty function restores the default one. Debug
// messages are produced only while a sink of the caller's is installed.
void setSqlParserLogSink(SqlParserLogSink sink);

// True while debug messages reach a sink; callers skip building them otherwise.
[[nodiscard]] bool sqlParserDebugLogging();

void logSqlParser(SqlParserLogLevel level, std::string_view category, std::string_view message);
