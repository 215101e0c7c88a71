/**
 * The tree-sitter grammar of SQLite's SQL dialect.
 *
 * The order of the rules below is part of the contract with the highlighter,
 * the DDL formatter and the highlight query: the generator numbers symbols in
 * declaration order, tokens in the order it first meets them, and the runtime
 * breaks ties between surviving conflict readings by those numbers. Do not
 * reorder rules, add hidden helper rules or inline existing ones without
 * checking the symbol inventory of the generated parser.
 *
 * Generate with `tree-sitter generate --abi 14 --no-bindings` (0.22) from this
 * folder and commit grammar.js together with everything under src/; a test
 * checks that they agree. The six declared conflicts are carried side by side
 * by the runtime, which picks one reading when both survive; for a string in
 * an expression, dynamic precedence makes that the literal reading.
 */

// Every keyword, alphabetically; each becomes a named leaf whose node type is
// the keyword in capitals, whatever the letter case of the text.
const KEYWORDS = [
  'ABORT', 'ACTION', 'ADD', 'AFTER', 'ALL', 'ALTER', 'ALWAYS', 'ANALYZE',
  'AND', 'AS', 'ASC', 'ATTACH', 'AUTOINCREMENT', 'BEFORE', 'BEGIN', 'BETWEEN',
  'BY', 'CASCADE', 'CASE', 'CAST', 'CHECK', 'COLLATE', 'COLUMN', 'COMMIT',
  'CONFLICT', 'CONSTRAINT', 'CREATE', 'CROSS', 'CURRENT', 'CURRENT_DATE',
  'CURRENT_TIME', 'CURRENT_TIMESTAMP', 'DATABASE', 'DEFAULT', 'DEFERRABLE',
  'DEFERRED', 'DELETE', 'DESC', 'DETACH', 'DISTINCT', 'DO', 'DROP', 'EACH',
  'ELSE', 'END', 'ESCAPE', 'EXCEPT', 'EXCLUDE', 'EXCLUSIVE', 'EXISTS',
  'EXPLAIN', 'FAIL', 'FALSE', 'FILTER', 'FIRST', 'FOLLOWING', 'FOR',
  'FOREIGN', 'FROM', 'FULL', 'GENERATED', 'GLOB', 'GROUP', 'GROUPS', 'HAVING',
  'IF', 'IGNORE', 'IMMEDIATE', 'IN', 'INDEX', 'INDEXED', 'INITIALLY', 'INNER',
  'INSERT', 'INSTEAD', 'INTERSECT', 'INTO', 'IS', 'ISNULL', 'JOIN', 'KEY',
  'LAST', 'LEFT', 'LIKE', 'LIMIT', 'MATCH', 'MATERIALIZED', 'NATURAL', 'NO',
  'NOT', 'NOTHING', 'NOTNULL', 'NULL', 'NULLS', 'OF', 'OFFSET', 'ON', 'OR',
  'ORDER', 'OTHERS', 'OUTER', 'OVER', 'PARTITION', 'PLAN', 'PRAGMA',
  'PRECEDING', 'PRIMARY', 'QUERY', 'RAISE', 'RANGE', 'RECURSIVE',
  'REFERENCES', 'REGEXP', 'REINDEX', 'RELEASE', 'RENAME', 'REPLACE',
  'RESTRICT', 'RETURNING', 'RIGHT', 'ROLLBACK', 'ROW', 'ROWID', 'ROWS',
  'SAVEPOINT', 'SELECT', 'SET', 'STORED', 'STRICT', 'TABLE', 'TEMP',
  'TEMPORARY', 'THEN', 'TIES', 'TO', 'TRANSACTION', 'TRIGGER', 'TRUE',
  'UNBOUNDED', 'UNION', 'UNIQUE', 'UPDATE', 'USING', 'VACUUM', 'VALUES',
  'VIEW', 'VIRTUAL', 'WHEN', 'WHERE', 'WINDOW', 'WITH', 'WITHOUT',
];

// ASCII letters only, in both cases: a character outside ASCII never stands
// for a keyword letter, whatever its case mapping.
function keywordPattern(word) {
  const classes = [...word].map((c) => (c === '_' ? '_' : `[${c}${c.toLowerCase()}]`));
  return new RegExp(classes.join(''));
}

const keywordRules = Object.fromEntries(KEYWORDS.map((word) => [word, (_) => keywordPattern(word)]));

// Operator levels of _expr, from the tightest binding to the loosest. IN
// without NOT, ISNULL and NOTNULL deliberately carry no level: they compare
// equal to every level, so the associativity of the neighbouring operator
// decides (a + b ISNULL groups left, - a ISNULL gives the operand to ISNULL).
const LEVELS = [
  'unary', 'collate', 'concat', 'multiply', 'add', 'bitwise', 'relational',
  'equality', 'not', 'and', 'or',
];

const commaList = (rule) => seq(rule, repeat(seq(',', rule)));

module.exports = grammar({
  name: 'sqlite',

  extras: ($) => [$._whitespace, $.comment],

  word: ($) => $._word,

  precedences: (_) => [LEVELS],

  conflicts: ($) => [
    [$._literal_value, $._name],
    [$.object_name, $.schema_name],
    [$.object_name, $.schema_name, $._result_column],
    [$.foreign_key_clause],
    [$._literal_value, $.signed_number],
    [$._select_core, $.insert_stmt],
  ],

  rules: {
    sql_stmt_list: ($) => seq(optional($.sql_stmt), repeat(seq(';', optional($.sql_stmt)))),

    ...keywordRules,

    // Never used by a rule: it captures words for the keyword lexer. Every
    // code point from U+0080 up may stand in a word, as in SQLite's tokenizer.
    _word: (_) => /([#$:?@A-Za-z_]|[^\x00-\x7F])([$0-9A-Za-z_]|[^\x00-\x7F])*/,

    _whitespace: (_) => /[\t\n\f\r ]+/,

    // No sign: a leading "-" or "+" is the operator. Leading zeros are
    // allowed, as in SQLite (007 is seven).
    numeric_literal: (_) => token(choice(
      seq(/[0-9]+/, optional(/\.[0-9]*/), optional(/[eE][+-]?[0-9]+/)),
      seq(/\.[0-9]*/, optional(/[eE][+-]?[0-9]+/)),
      /0[xX][0-9A-Fa-f]+/,
    )),

    // The opening delimiter and the contents of a literal or a quoted name
    // are one token, so no comment or blank can start inside the contents.
    // The closing delimiter is a token of its own: a literal left open at the
    // end of the text then still reads as a literal with a missing delimiter.
    _string: (_) => seq(token(seq("'", /[^']*(''[^']*)*/)), "'"),

    string_literal: ($) => $._string,

    blob_literal: (_) => seq(token(seq(/[xX]'/, /[^']*(''[^']*)*/)), "'"),

    // A bare name may hold every code point from U+0080 up; quoted names keep
    // a doubled delimiter inside, bracketed ones have no escape.
    identifier: (_) => choice(
      /([A-Za-z_]|[^\x00-\x7F])([$0-9A-Za-z_]|[^\x00-\x7F])*/,
      seq(token(seq('"', /[^"]*(""[^"]*)*/)), '"'),
      seq(token(seq('`', /[^`]*(``[^`]*)*/)), '`'),
      seq(token(seq('[', /[^\]]*/)), ']'),
    ),

    // A name may take SQLite's TCL forms: "::" between its parts ($ns::x) and
    // a parenthesised suffix without blanks ($a(b)).
    bind_parameter: (_) => choice(
      seq('?', repeat(/[0-9]/)),
      seq(
        choice('@', '$', ':', '#'),
        /(::)*([$0-9A-Za-z_]|[^\x00-\x7F])(([$0-9A-Za-z_]|[^\x00-\x7F])|::)*(\([^\x00\t\n\v\f\r )]*\))?/,
      ),
    ),

    // One token for both forms, so nothing inside a comment is read as
    // another token. A block comment ends at the first "*/" or, left open, at
    // the end of the text, as in SQLite.
    comment: (_) => token(choice(
      /--[^\n]*/,
      /\/\*([^*]|\*+[^*/])*(\*+\/?)?/,
    )),

    // Statements. The four query and data-change statements sit among them at
    // their places in the symbol order.

    explain_query_plan: ($) => seq(
      field('explain', $.EXPLAIN),
      optional(field('query_plan', seq($.QUERY, $.PLAN))),
    ),

    sql_stmt: ($) => seq(
      optional($.explain_query_plan),
      choice(
        $.alter_table_stmt,
        $.analyze_stmt,
        $.attach_stmt,
        $.begin_stmt,
        $.commit_stmt,
        $.create_index_stmt,
        $.create_table_stmt,
        $.create_trigger_stmt,
        $.create_view_stmt,
        $.create_virtual_table_stmt,
        $.delete_stmt,
        $.detach_stmt,
        $.drop_index_stmt,
        $.drop_table_stmt,
        $.drop_trigger_stmt,
        $.drop_view_stmt,
        $.insert_stmt,
        $.pragma_stmt,
        $.reindex_stmt,
        $.release_stmt,
        $.rollback_stmt,
        $.savepoint_stmt,
        $.select_stmt,
        $.update_stmt,
        $.vacuum_stmt,
      ),
    ),

    alter_table_stmt: ($) => seq(
      $.ALTER, $.TABLE, $.schema_object_name,
      choice(
        seq($.RENAME, optional(seq(optional($.COLUMN), $._name)), $.TO, $._name),
        seq($.ADD, optional($.COLUMN), $.column_def),
        seq($.DROP, optional($.COLUMN), $._name),
      ),
    ),

    analyze_stmt: ($) => seq($.ANALYZE, optional($.schema_object_name)),

    attach_stmt: ($) => seq($.ATTACH, optional($.DATABASE), $._expr, $.AS, $.schema_name),

    begin_stmt: ($) => seq(
      $.BEGIN,
      optional(choice($.DEFERRED, $.IMMEDIATE, $.EXCLUSIVE)),
      optional(seq($.TRANSACTION, optional($._name))),
    ),

    commit_stmt: ($) => seq(choice($.COMMIT, $.END), optional(seq($.TRANSACTION, optional($._name)))),

    create_index_stmt: ($) => seq(
      $.CREATE, optional($.UNIQUE), $.INDEX,
      optional(seq($.IF, $.NOT, $.EXISTS)),
      $.schema_object_name, $.ON, $.object_name,
      '(', commaList($.indexed_column), ')',
      optional($.where_clause),
    ),

    create_table_stmt: ($) => seq(
      $.CREATE, optional(choice($.TEMP, $.TEMPORARY)), $.TABLE,
      optional(seq($.IF, $.NOT, $.EXISTS)),
      $.schema_object_name,
      choice(
        seq($.AS, $.select_stmt),
        seq(
          '(', commaList($.column_def), repeat(seq(',', $.table_constraint)), ')',
          optional(commaList(choice($.STRICT, seq($.WITHOUT, $.ROWID)))),
        ),
      ),
    ),

    create_trigger_stmt: ($) => seq(
      $.CREATE, optional(choice($.TEMP, $.TEMPORARY)), $.TRIGGER,
      optional(seq($.IF, $.NOT, $.EXISTS)),
      $.schema_object_name,
      optional(choice($.BEFORE, $.AFTER, seq($.INSTEAD, $.OF))),
      choice($.DELETE, $.INSERT, seq($.UPDATE, optional(seq($.OF, commaList($._name))))),
      $.ON, $.schema_object_name,
      optional(seq($.FOR, $.EACH, $.ROW)),
      optional(seq($.WHEN, $._expr)),
      $.BEGIN,
      repeat1(seq(choice($.update_stmt, $.insert_stmt, $.delete_stmt, $.select_stmt), ';')),
      $.END,
    ),

    create_view_stmt: ($) => seq(
      $.CREATE, optional(choice($.TEMP, $.TEMPORARY)), $.VIEW,
      optional(seq($.IF, $.NOT, $.EXISTS)),
      $.schema_object_name,
      optional(seq('(', commaList($._name), ')')),
      $.AS, $.select_stmt,
    ),

    create_virtual_table_stmt: ($) => seq(
      $.CREATE, $.VIRTUAL, $.TABLE,
      optional(seq($.IF, $.NOT, $.EXISTS)),
      $.schema_object_name, $.USING, $._name,
      optional(seq('(', commaList(optional($.module_argument)), ')')),
    ),

    delete_stmt: ($) => seq(
      optional($.with_clause),
      $.DELETE, $.FROM, $.qualified_table_name,
      optional($.where_clause),
      optional($.returning_clause),
      optional($.order_by_clause),
      optional($.limit_clause),
    ),

    detach_stmt: ($) => seq($.DETACH, optional($.DATABASE), $.schema_name),

    drop_index_stmt: ($) => seq($.DROP, $.INDEX, optional(seq($.IF, $.EXISTS)), $.schema_object_name),

    drop_table_stmt: ($) => seq($.DROP, $.TABLE, optional(seq($.IF, $.EXISTS)), $.schema_object_name),

    drop_trigger_stmt: ($) => seq($.DROP, $.TRIGGER, optional(seq($.IF, $.EXISTS)), $.schema_object_name),

    drop_view_stmt: ($) => seq($.DROP, $.VIEW, optional(seq($.IF, $.EXISTS)), $.schema_object_name),

    insert_stmt: ($) => seq(
      optional($.with_clause),
      choice(
        seq($.INSERT, optional(seq($.OR, choice($.ABORT, $.FAIL, $.IGNORE, $.REPLACE, $.ROLLBACK)))),
        $.REPLACE,
      ),
      $.INTO, $.schema_object_name,
      optional(seq($.AS, $._name)),
      optional(seq('(', commaList($._name), ')')),
      choice(
        seq(
          $.VALUES, '(', commaList($._expr), ')',
          repeat(seq(',', '(', commaList($._expr), ')')),
          repeat($.upsert_clause),
          optional($.returning_clause),
        ),
        seq($.select_stmt, repeat($.upsert_clause), optional($.returning_clause)),
        seq($.DEFAULT, $.VALUES, optional($.returning_clause)),
      ),
    ),

    pragma_stmt: ($) => seq(
      $.PRAGMA, $.schema_pragma_name,
      optional(choice(seq('=', $.pragma_value), seq('(', $.pragma_value, ')'))),
    ),

    reindex_stmt: ($) => seq($.REINDEX, optional($.schema_object_name)),

    release_stmt: ($) => seq($.RELEASE, optional($.SAVEPOINT), $._name),

    rollback_stmt: ($) => seq(
      $.ROLLBACK,
      optional(seq($.TRANSACTION, optional($._name))),
      optional(seq($.TO, optional($.SAVEPOINT), $._name)),
    ),

    savepoint_stmt: ($) => seq($.SAVEPOINT, $._name),

    select_stmt: ($) => seq(
      optional($.with_clause),
      $._select_core,
      repeat(seq($._compound_operator, $._select_core)),
      optional($.order_by_clause),
      optional($.limit_clause),
    ),

    update_stmt: ($) => seq(
      optional($.with_clause),
      $.UPDATE,
      optional(seq($.OR, choice($.ABORT, $.FAIL, $.IGNORE, $.REPLACE, $.ROLLBACK))),
      $.qualified_table_name,
      $.SET, commaList(seq(choice($._column_name_list, $._name), '=', $._expr)),
      optional($.from_clause),
      optional($.where_clause),
      optional($.returning_clause),
      optional($.order_by_clause),
      optional($.limit_clause),
    ),

    vacuum_stmt: ($) => seq($.VACUUM, optional($._name), optional(seq($.INTO, $.filename))),

    // Names. Each name node holds one identifier or string_literal.

    _name: ($) => choice($.identifier, $.string_literal),

    schema_name: ($) => $._name,

    object_name: ($) => $._name,

    column_name: ($) => $._name,

    pragma_name: ($) => $._name,

    table_column_name: ($) => seq($.object_name, '.', $.column_name),

    schema_table_column_name: ($) => seq($.schema_name, '.', $.object_name, '.', $.column_name),

    schema_object_name: ($) => seq(optional(seq($.schema_name, '.')), $.object_name),

    schema_table_function_name: ($) => $.schema_object_name,

    schema_pragma_name: ($) => field('name', seq(optional(seq($.schema_name, '.')), $.pragma_name)),

    function_name: ($) => $.identifier,

    collation_name: ($) => choice($.identifier, $.string_literal),

    error_message: ($) => $._name,

    pragma_value: ($) => choice($.signed_number, $._name),

    filename: ($) => $._expr,

    // Expressions and literals.

    // A string in an expression reads both as a literal and as a name; as in
    // SQLite, the literal reading is the one kept.
    _literal_value: ($) => choice(
      $.numeric_literal,
      prec.dynamic(1, $.string_literal),
      $.blob_literal,
      $.NULL,
      $.TRUE,
      $.FALSE,
      $.CURRENT_TIME,
      $.CURRENT_DATE,
      $.CURRENT_TIMESTAMP,
    ),

    // An expression leaves no node of its own; its tokens and operands become
    // children of the enclosing clause. The alternatives are ordered so that
    // the operator tokens are met in their symbol order.
    _expr: ($) => {
      const inTail = choice(
        seq('(', optional(choice($.select_stmt, commaList($._expr))), ')'),
        seq($.schema_object_name, optional(seq('(', optional(commaList($._expr)), ')'))),
      );
      const binary = [
        ['concat', choice('||', '->', '->>')],
        ['multiply', choice('*', '/', '%')],
        ['add', choice('+', '-')],
        ['bitwise', choice('<<', '>>', '&', '|')],
        ['relational', choice('<', '<=', '>', '>=')],
        ['equality', choice('=', '==', '!=', '<>')],
        ['and', $.AND],
        ['or', $.OR],
      ];
      return choice(
        $._literal_value,
        $.bind_parameter,
        $.column_name,
        $.table_column_name,
        $.schema_table_column_name,
        $.raise_function,
        seq('(', commaList($._expr), ')'),
        seq('(', $.select_stmt, ')'),
        // Both readings of NOT EXISTS (...) end together; the integer level
        // makes the NOT EXISTS form win over NOT applied to an EXISTS operand.
        prec(1, seq($.NOT, $.EXISTS, '(', $.select_stmt, ')')),
        seq($.EXISTS, '(', $.select_stmt, ')'),
        seq(
          $.CASE, optional($._expr),
          repeat1(seq($.WHEN, $._expr, $.THEN, $._expr)),
          optional(seq($.ELSE, $._expr)),
          $.END,
        ),
        seq($.CAST, '(', $._expr, $.AS, $.type_name, ')'),
        prec.right('unary', seq(choice('~', '-', '+'), $._expr)),
        prec.right('not', seq($.NOT, $._expr)),
        prec('collate', seq($._expr, $.COLLATE, $.collation_name)),
        seq($._expr, choice($.ISNULL, $.NOTNULL)),
        prec.left('equality', seq($._expr, $.NOT, $.NULL)),
        ...binary.map(([level, operator]) => prec.left(level, seq($._expr, operator, $._expr))),
        prec.left('equality', seq(
          $._expr, $.IS, optional($.NOT), optional(seq($.DISTINCT, $.FROM)), $._expr,
        )),
        prec.left('equality', seq(
          $._expr, optional($.NOT), choice($.LIKE, $.GLOB, $.MATCH, $.REGEXP), $._expr,
          optional(seq($.ESCAPE, $._expr)),
        )),
        prec.left('equality', seq($._expr, optional($.NOT), $.BETWEEN, $._expr, $.AND, $._expr)),
        prec.left('equality', seq($._expr, $.NOT, $.IN, inTail)),
        seq($._expr, $.IN, inTail),
        seq(
          $.function_name,
          '(',
          optional(choice(
            seq(choice($.DISTINCT, $.ALL), optional(commaList($._expr))),
            commaList($._expr),
            '*',
          )),
          ')',
          optional($.filter_clause),
          optional($.over_clause),
        ),
      );
    },

    signed_number: ($) => seq(optional(choice('+', '-')), $.numeric_literal),

    // Schema definitions.

    indexed_column: ($) => seq($._expr, optional(choice($.ASC, $.DESC))),

    column_def: ($) => seq($._name, optional($.type_name), repeat($.column_constraint)),

    type_name: ($) => seq(
      field('name', repeat1($._name)),
      optional(seq('(', $.signed_number, optional(seq(',', $.signed_number)), ')')),
    ),

    column_constraint: ($) => seq(
      optional(seq($.CONSTRAINT, $._name)),
      choice(
        seq(
          $.PRIMARY, $.KEY, optional(choice($.ASC, $.DESC)),
          optional($.conflict_clause), optional($.AUTOINCREMENT),
        ),
        seq($.NOT, $.NULL, optional($.conflict_clause)),
        seq($.NULL, optional($.conflict_clause)),
        seq($.UNIQUE, optional($.conflict_clause)),
        seq($.CHECK, '(', $._expr, ')'),
        // SQLite takes a bare or quoted name after DEFAULT as a string.
        seq($.DEFAULT, choice(seq('(', $._expr, ')'), $._literal_value, $.signed_number, $.identifier)),
        seq($.COLLATE, $.collation_name),
        $.foreign_key_clause,
        seq(
          optional(seq($.GENERATED, $.ALWAYS)), $.AS, '(', $._expr, ')',
          optional(choice($.STORED, $.VIRTUAL)),
        ),
      ),
    ),

    table_constraint: ($) => seq(
      optional(seq($.CONSTRAINT, $._name)),
      choice(
        seq($.PRIMARY, $.KEY, '(', commaList($.indexed_column), ')', optional($.conflict_clause)),
        seq($.UNIQUE, '(', commaList($.indexed_column), ')', optional($.conflict_clause)),
        seq($.CHECK, '(', $._expr, ')'),
        seq($.FOREIGN, $.KEY, '(', commaList($._name), ')', $.foreign_key_clause),
      ),
    ),

    // Clauses of queries and data changes.

    where_clause: ($) => seq($.WHERE, $._expr),

    returning_clause: ($) => seq($.RETURNING, commaList($._result_column)),

    order_by_clause: ($) => seq($.ORDER, $.BY, commaList($.ordering_term)),

    limit_clause: ($) => seq($.LIMIT, $._expr, optional(seq(choice($.OFFSET, ','), $._expr))),

    // HAVING may also stand without GROUP BY.
    group_by_clause: ($) => choice(
      seq($.GROUP, $.BY, commaList($._expr), optional(seq($.HAVING, $._expr))),
      seq($.HAVING, $._expr),
    ),

    window_clause: ($) => seq($.WINDOW, commaList(seq($._name, $.AS, $.window_defn))),

    window_defn: ($) => seq(
      '(',
      optional($._name),
      optional(seq($.PARTITION, $.BY, commaList($._expr))),
      optional(seq($.ORDER, $.BY, commaList($.ordering_term))),
      optional($.frame_spec),
      ')',
    ),

    _select_core: ($) => choice(
      seq(
        $.SELECT, optional(choice($.DISTINCT, $.ALL)),
        commaList($._result_column),
        optional($.from_clause),
        optional($.where_clause),
        optional($.group_by_clause),
        optional($.window_clause),
      ),
      seq(
        $.VALUES, '(', commaList($._expr), ')',
        repeat(seq(',', '(', commaList($._expr), ')')),
      ),
    ),

    _compound_operator: ($) => choice(seq($.UNION, optional($.ALL)), $.INTERSECT, $.EXCEPT),

    _result_column: ($) => choice(
      seq($._expr, optional(seq(optional($.AS), $._name))),
      '*',
      seq($._name, '.', '*'),
    ),

    with_clause: ($) => seq($.WITH, optional($.RECURSIVE), commaList($.common_table_expression)),

    common_table_expression: ($) => seq(
      $._name,
      optional(seq('(', commaList($._name), ')')),
      $.AS,
      optional(seq(optional($.NOT), $.MATERIALIZED)),
      '(', $.select_stmt, ')',
    ),

    conflict_clause: ($) => seq(
      $.ON, $.CONFLICT,
      choice($.ROLLBACK, $.ABORT, $.FAIL, $.IGNORE, $.REPLACE),
    ),

    foreign_key_clause: ($) => seq(
      $.REFERENCES, $._name,
      optional(seq('(', commaList($._name), ')')),
      repeat(choice(
        seq(
          $.ON, choice($.DELETE, $.UPDATE),
          choice(
            seq($.SET, $.NULL),
            seq($.SET, $.DEFAULT),
            $.CASCADE,
            $.RESTRICT,
            seq($.NO, $.ACTION),
          ),
        ),
        seq($.MATCH, $._name),
      )),
      optional(seq(
        optional($.NOT), $.DEFERRABLE,
        optional(seq($.INITIALLY, choice($.DEFERRED, $.IMMEDIATE))),
      )),
    ),

    filter_clause: ($) => seq($.FILTER, '(', $.WHERE, $._expr, ')'),

    over_clause: ($) => seq(
      $.OVER,
      choice(
        seq(
          '(',
          optional($._name),
          optional(seq($.PARTITION, $.BY, commaList($._expr))),
          optional(seq($.ORDER, $.BY, commaList($.ordering_term))),
          optional($.frame_spec),
          ')',
        ),
        $._name,
      ),
    ),

    raise_function: ($) => seq(
      $.RAISE, '(',
      choice($.IGNORE, seq(choice($.ROLLBACK, $.ABORT, $.FAIL), ',', $.error_message)),
      ')',
    ),

    ordering_term: ($) => seq(
      $._expr,
      optional(choice($.ASC, $.DESC)),
      optional(seq($.NULLS, choice($.FIRST, $.LAST))),
    ),

    frame_spec: ($) => seq(
      choice($.RANGE, $.ROWS, $.GROUPS),
      choice(
        seq(
          $.BETWEEN,
          choice(
            seq($.UNBOUNDED, $.PRECEDING),
            seq($._expr, $.PRECEDING),
            seq($.CURRENT, $.ROW),
            seq($._expr, $.FOLLOWING),
          ),
          $.AND,
          choice(
            seq($._expr, $.PRECEDING),
            seq($.CURRENT, $.ROW),
            seq($._expr, $.FOLLOWING),
            seq($.UNBOUNDED, $.FOLLOWING),
          ),
        ),
        seq($.UNBOUNDED, $.PRECEDING),
        seq($._expr, $.PRECEDING),
        seq($.CURRENT, $.ROW),
      ),
      optional(seq(
        $.EXCLUDE,
        choice(seq($.NO, $.OTHERS), seq($.CURRENT, $.ROW), $.GROUP, $.TIES),
      )),
    ),

    _column_name_list: ($) => seq('(', commaList($._name), ')'),

    // Unlike a table_or_subquery, the alias needs AS here.
    qualified_table_name: ($) => seq(
      $.schema_object_name,
      optional(seq($.AS, $._name)),
      optional(choice(seq($.INDEXED, $.BY, $.object_name), seq($.NOT, $.INDEXED))),
    ),

    from_clause: ($) => seq($.FROM, $._join_clause),

    // Left-recursive rather than a repetition, so that right associativity
    // can settle an ON after a joined table: it begins the join constraint,
    // never an upsert clause, as in SQLite; an upsert may follow the
    // constraint.
    _join_clause: ($) => choice(
      $.table_or_subquery,
      prec.right(seq($._join_clause, $.join_operator, $.table_or_subquery, optional($.join_constraint))),
    ),

    join_operator: ($) => choice(
      ',',
      seq(
        optional($.NATURAL),
        optional(choice(seq(choice($.LEFT, $.RIGHT, $.FULL), optional($.OUTER)), $.INNER, $.CROSS)),
        $.JOIN,
      ),
    ),

    join_constraint: ($) => choice(
      seq($.ON, $._expr),
      seq($.USING, '(', commaList($._name), ')'),
    ),

    // Left associativity ends a table before an ON or USING that a join or an
    // upsert clause can take; the table keeps its own join constraint only
    // where nothing else can (the first table of a FROM list).
    table_or_subquery: ($) => choice(
      prec.left(seq(
        $.schema_object_name,
        optional(seq(optional($.AS), $._name)),
        optional(choice(seq($.INDEXED, $.BY, $.object_name), seq($.NOT, $.INDEXED))),
        optional($.join_constraint),
      )),
      prec.left(seq(
        $.schema_table_function_name, '(', optional(commaList($._expr)), ')',
        optional(seq(optional($.AS), $._name)),
        optional($.join_constraint),
      )),
      prec.left(seq(
        '(', $.select_stmt, ')',
        optional(seq(optional($.AS), $._name)),
        optional($.join_constraint),
      )),
      prec.left(seq(
        '(', $._join_clause, ')',
        optional(seq(optional($.AS), $._name)),
        optional($.join_constraint),
      )),
    ),

    upsert_clause: ($) => seq(
      $.ON, $.CONFLICT,
      optional(seq('(', commaList($.indexed_column), ')', optional($.where_clause))),
      $.DO,
      choice(
        $.NOTHING,
        seq(
          $.UPDATE, $.SET,
          commaList(seq(choice($._column_name_list, $._name), '=', $._expr)),
          optional($.where_clause),
        ),
      ),
    ),

    // One argument of a virtual table's module: any run of tokens, with
    // parentheses balanced and commas only inside them. The module reads it,
    // so keywords in it are plain names here.
    module_argument: ($) => repeat1(choice(
      $._name,
      $.numeric_literal,
      $.blob_literal,
      $.bind_parameter,
      '.', '=', '==', '!=', '<>', '<', '<=', '>', '>=', '~', '-', '+', '*', '/', '%',
      '||', '->', '->>', '<<', '>>', '&', '|',
      seq('(', commaList(optional($.module_argument)), ')'),
    )),
  },
});
