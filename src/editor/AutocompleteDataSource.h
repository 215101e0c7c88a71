#pragma once

#include "AutocompleteSuggestion.h"
#include "database_service/NotificationObserver.h"
#include "database_service/SchemaOutline.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class DatabaseMetadataService;
struct Notification;

// The completion vocabulary of one database connection: SQL keywords, SQLite
// functions, the connection's pragma names, the database's tables and views,
// and ready-made statements for each of them. One per database and project
// window, cached by DatabaseServiceRegistry. GUI thread only.
//
// The schema is the metadata service's schema outline, shared with the
// entity list; with the pragma names it is published here as a whole once the
// entire read has come back and its lists (which grow with the schema) have
// been made on a pool thread; until then every answer comes from the last
// published schema (empty before the first). A read started later makes the answers of earlier ones void. It is
// read at creation and again on "SchemaMightHaveChanged" for this database.
//
// The metadata service is held strongly: it holds its database service only
// weakly, and it keeps answering across a reconnect. Once the connection is
// gone a read fails with connectionNotAvailable, and the last schema stays.
class AutocompleteDataSource : public QObject
{
    Q_OBJECT

public:
    // Texts longer than this are never names of tables or views.
    static constexpr qsizetype entityTextLimit = 20000;

    // Starts reading the schema and returns without waiting for it.
    explicit AutocompleteDataSource(std::shared_ptr<DatabaseMetadataService> metadata, QObject *parent = nullptr);
    ~AutocompleteDataSource() override;

    // Every candidate whose text, lower-cased, begins with the fragment
    // trimmed of blanks and line breaks and lower-cased: keywords, functions
    // and pragmas, then tables and views, then ready-made statements, each in
    // its own order, nothing merged or removed. Nothing for a fragment of
    // blanks only.
    [[nodiscard]] QList<Autocomplete::Suggestion> suggestions(const QString &fragment) const;

    // True when the text, without one leading backtick, "[" or double quote
    // and one trailing backtick, "]" or double quote, names a table or view
    // of the database in any ASCII case (as SQLite folds names: "ü" does not
    // name "Ü"). False for texts over entityTextLimit.
    [[nodiscard]] bool isEntity(const QString &text) const;
    // True when `name` itself, in any ASCII case, is the name of a table or view
    // of the database; nothing is taken away from it.
    [[nodiscard]] bool isEntityName(const QString &name) const;

    // The table names, sorted ascending, each a table.
    [[nodiscard]] const QList<Autocomplete::Suggestion> &tables() const noexcept { return m_schema.tables; }
    // The view names, sorted ascending, each a view.
    [[nodiscard]] const QList<Autocomplete::Suggestion> &views() const noexcept { return m_schema.views; }
    // tables() followed by views().
    [[nodiscard]] QList<Autocomplete::Suggestion> entities() const;
    // For each table in the schema's order its INSERT, SELECT and DROP
    // statements, then for each view its SELECT and DROP statements.
    [[nodiscard]] const QList<Autocomplete::Suggestion> &extendedStatements() const noexcept
    {
        return m_schema.extendedStatements;
    }
    [[nodiscard]] const QStringList &pragmaList() const noexcept { return m_schema.pragmaList; }
    // Keywords, then functions, then the pragma names of the first read that
    // delivered them; later reads leave it as it is.
    [[nodiscard]] QList<Autocomplete::Suggestion> all() const;

    // True from the start of a read until its schema is published.
    [[nodiscard]] bool isLoading() const noexcept { return m_loading; }

    // Reads the schema again (see the class comment); does nothing without a
    // metadata service.
    void loadSchema();

signals:
    // A read has been published; the lists above hold its schema.
    void schemaLoaded();

private:
    struct Candidate
    {
        Autocomplete::Suggestion suggestion;
        QString folded; // the text lower-cased, for the prefix test
    };

    struct Schema
    {
        QList<Autocomplete::Suggestion> tables;
        QList<Autocomplete::Suggestion> views;
        QList<Autocomplete::Suggestion> extendedStatements;
        QStringList pragmaList;
        QSet<QString> entityNames; // ASCII letters lower-cased
        std::vector<Candidate> candidates; // tables, views, then statements
    };

    void reloadOnSchemaChange(const Notification &notification);
    void readPragmas(quint64 generation, const std::shared_ptr<const SchemaOutline> &outline);
    void schemaReadFailed(quint64 generation, bool connectionGone);
    // The lists of one read's schema and pragma names; any thread.
    [[nodiscard]] static Schema makeSchema(const SchemaOutline &outline, const QStringList &pragmas);
    void publish(quint64 generation, Schema schema);
    static void appendCandidates(std::vector<Candidate> &candidates, const QList<Autocomplete::Suggestion> &list);

    std::shared_ptr<DatabaseMetadataService> m_metadata;
    NotificationObserver m_schemaObserver;
    Schema m_schema;
    std::vector<Candidate> m_all;
    bool m_allHasPragmas = false;
    quint64 m_generation = 0;
    bool m_loading = false;
};
