#pragma once

// Makes every DatabaseServiceRegistry created without a factory of its own
// hand out this module's AutocompleteDataSource. Called once at start-up, on
// the GUI thread, before the first project window opens.
void installAutocompleteFactory();
