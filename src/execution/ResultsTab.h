#pragma once

// The panel shown for one query result.
enum class ResultsTab {
    queryResult, // the rows
    explain,     // the query plan
    errors,      // the error
};
