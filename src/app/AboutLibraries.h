#pragma once

#include "about/Library.h"

#include <QList>

// The libraries the program links, in the order the About window lists
// them: SQLite, tree-sitter, Qt, ICU, each with its licence and the
// licence's full text. Built once on first use and kept for the run.
[[nodiscard]] const QList<Library> &aboutLibraries();
