#ifndef PELORAX_SQLITE_LANGUAGE_H
#define PELORAX_SQLITE_LANGUAGE_H

#include <tree_sitter/api.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The tree-sitter language of SQLite's SQL (language ABI 14). Returns the one
 * constant language object of the program: never null, the same object on
 * every call, no side effects, safe from any thread. Nothing owns it and it
 * must not be deleted. */
const TSLanguage *sqliteLanguage(void);

#ifdef __cplusplus
}
#endif

#endif
