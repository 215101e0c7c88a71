#include "SqliteLanguage.h"

/* Defined by the generated parser in src/parser.c. */
const TSLanguage *tree_sitter_sqlite(void);

const TSLanguage *sqliteLanguage(void)
{
    return tree_sitter_sqlite();
}
