#pragma once

// The sheets that menu items ask a project window to present; the window's
// sheet router decides how.
enum class MenuSheetRequest {
    showAddDatabaseForm,
    importData,
};
