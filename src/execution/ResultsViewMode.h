#pragma once

// Where a results view is shown: as a result tab of the results area, or
// as the content of the table-content sheet.
enum class ResultsViewMode {
    embedded,
    sheet,
};
