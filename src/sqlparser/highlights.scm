;; Highlight query of the SQLite grammar.
;;
;; The highlighter applies matches in the order the query cursor finishes them,
;; and a later capture replaces the attributes of an earlier one. A pattern
;; finishes at its last node, so a node is captured before its descendants, and
;; of two patterns finishing at one node and starting at one node, the later in
;; this file wins.
;;
;; Only these capture names colour anything: comment, identifier, keyword,
;; function, number, string, operator, variable, object, column, type, schema,
;; blob, punctuation, pragma, variable.parameter, punctuation.delimiter,
;; punctuation.bracket, type.name and pragma.name. "unknown" is never captured:
;; the editor answers it with no attributes at all, which would strip the font.
;; Predicates have no effect.
;;
;; Compiling a pattern whose parent can hold an expression or a statement
;; (select_stmt, insert_stmt, create_trigger_stmt, table_constraint) takes the
;; runtime a tenth of a second to more than half a second for this grammar, as
;; it walks every parse state inside that parent. Such places are told by the
;; keyword before the name instead, under a parent left open ("_"), which the
;; runtime does not walk; identifiers that text the grammar rejects holds
;; directly are given the plain colour back after them. A range of the text is
;; coloured by running the query over each top-level node that meets it, so a
;; pattern whose parent is sql_stmt_list matches only when the whole text is.

; Text the grammar rejects gets the plain colour first, so that it does not keep
; a colour from before an edit; the leaves inside it are captured below.
(ERROR) @identifier

; Keywords
[
  (ABORT) (ACTION) (ADD) (AFTER) (ALL) (ALTER) (ALWAYS) (ANALYZE) (AND) (AS)
  (ASC) (ATTACH) (AUTOINCREMENT) (BEFORE) (BEGIN) (BETWEEN) (BY) (CASCADE)
  (CASE) (CAST) (CHECK) (COLLATE) (COLUMN) (COMMIT) (CONFLICT) (CONSTRAINT)
  (CREATE) (CROSS) (CURRENT) (CURRENT_DATE) (CURRENT_TIME) (CURRENT_TIMESTAMP)
  (DATABASE) (DEFAULT) (DEFERRABLE) (DEFERRED) (DELETE) (DESC) (DETACH) (DISTINCT)
  (DO) (DROP) (EACH) (ELSE) (END) (ESCAPE) (EXCEPT) (EXCLUDE) (EXCLUSIVE)
  (EXISTS) (EXPLAIN) (FAIL) (FALSE) (FILTER) (FIRST) (FOLLOWING) (FOR) (FOREIGN)
  (FROM) (FULL) (GENERATED) (GLOB) (GROUP) (GROUPS) (HAVING) (IF) (IGNORE) (IMMEDIATE)
  (IN) (INDEX) (INDEXED) (INITIALLY) (INNER) (INSERT) (INSTEAD) (INTERSECT)
  (INTO) (IS) (ISNULL) (JOIN) (KEY) (LAST) (LEFT) (LIKE) (LIMIT) (MATCH) (MATERIALIZED)
  (NATURAL) (NO) (NOT) (NOTHING) (NOTNULL) (NULL) (NULLS) (OF) (OFFSET) (ON)
  (OR) (ORDER) (OTHERS) (OUTER) (OVER) (PARTITION) (PLAN) (PRAGMA) (PRECEDING)
  (PRIMARY) (QUERY) (RAISE) (RANGE) (RECURSIVE) (REFERENCES) (REGEXP) (REINDEX)
  (RELEASE) (RENAME) (REPLACE) (RESTRICT) (RETURNING) (RIGHT) (ROLLBACK) (ROW) (ROWID)
  (ROWS) (SAVEPOINT) (SELECT) (SET) (STORED) (STRICT) (TABLE) (TEMP) (TEMPORARY)
  (THEN) (TIES) (TO) (TRANSACTION) (TRIGGER) (TRUE) (UNBOUNDED) (UNION) (UNIQUE)
  (UPDATE) (USING) (VACUUM) (VALUES) (VIEW) (VIRTUAL) (WHEN) (WHERE) (WINDOW)
  (WITH) (WITHOUT)
] @keyword

; Literals and comments
(numeric_literal) @number
(signed_number) @number
(string_literal) @string
(blob_literal) @blob
(bind_parameter) @variable.parameter
(comment) @comment

; Names. Every identifier first gets the plain colour; the patterns after this
; one start at the same parent and win where the parent tells what it names.
(_ (identifier) @identifier)

(schema_name (identifier) @schema)
(object_name (identifier) @object)
(column_name (identifier) @column)
(pragma_name (identifier) @pragma.name)
(pragma_value (identifier) @variable)
(function_name (identifier) @function)
(type_name name: (_) @type.name)
(column_def . (identifier) @column)
(common_table_expression (identifier) @column)
(common_table_expression . (identifier) @identifier)
(create_view_stmt (identifier) @column)
; The columns of a trigger's UPDATE OF, the column list of an INSERT (not the
; alias after AS, which comes before it) and the columns of a FOREIGN KEY
; constraint (not the constraint's name, which comes before it).
(_ (UPDATE) . (OF) (identifier) @column)
(_ (INTO) "(" (identifier) @column)
(_ (FOREIGN) (identifier) @column)
(ERROR (identifier) @identifier)
(update_stmt (identifier) @column)
(upsert_clause (identifier) @column)
(join_constraint (identifier) @column)
(alter_table_stmt (identifier) @column)
(foreign_key_clause (identifier) @column)
(foreign_key_clause (REFERENCES) . (identifier) @object)
(foreign_key_clause (MATCH) . (identifier) @identifier)
(create_virtual_table_stmt (identifier) @function)
(vacuum_stmt (identifier) @schema)

; Operators
[
  "=" "==" "!=" "<>" "<" "<=" ">" ">=" "||" "->" "->>" "*" "/" "%" "+" "-" "~"
  "<<" ">>" "&" "|"
] @operator

; Punctuation
["(" ")"] @punctuation.bracket
["," ";" "."] @punctuation.delimiter
