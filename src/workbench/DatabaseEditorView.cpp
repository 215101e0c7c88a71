/*
 * Keeps one SQL editor in step with the active database and the first entry of its editor list.
 * Signals from the current database and from the watched database both lead to update(), which
 * compares the remembered database and content with the present ones and rebuilds the editor when
 * they differ. Removal of an editor is posted to the notification center.
 */
#include "DatabaseEditorView.h"

#include "database_service/DatabaseService.h"
#include "database_service/NotificationCenter.h"
#include "editor/AutocompleteDataSource.h"
#include "editor/SQLEditor.h"
#include "project/AppNotifications.h"
#include "project/CurrentDatabase.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/SheetNavigator.h"

#include <QUuid>
#include <QVBoxLayout>

DatabaseEditorView::DatabaseEditorView(CurrentDatabase &currentDatabase, SheetNavigator &sheetNavigator,
                                       std::shared_ptr<DatabaseServiceRegistry> registry,
                                       std::function<void()> noteChangeDone, QWidget *parent)
    : QWidget(parent)
    , m_currentDatabase(currentDatabase)
    , m_sheetNavigator(sheetNavigator)
    , m_registry(registry)
    , m_noteChangeDone(std::move(noteChangeDone))
{
    setObjectName(QStringLiteral("database-workbench"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&currentDatabase, &CurrentDatabase::activeDatabaseChanged, this, &DatabaseEditorView::update);
    update();
}

void DatabaseEditorView::update()
{
    const std::shared_ptr<Database> database = m_currentDatabase.activeDatabase();
    // The editorsChanged connection moves along with the active database, so a database that is no
    // longer active can't trigger a rebuild here.
    if (database != m_database) {
        if (m_database)
            disconnect(m_database.get(), nullptr, this, nullptr);
        m_database = database;
        if (database)
            connect(database.get(), &Database::editorsChanged, this, &DatabaseEditorView::update);
    }
    if (!database) {
        removeEditor();
        return;
    }
    if (database->editors().isEmpty()) {
        // Comes back here through editorsChanged.
        database->appendEditor(std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL")));
        return;
    }
    const std::shared_ptr<SQLEditorContent> content = database->editors().first();
    // A change further down the editor list leaves the first content the same, and the existing
    // widget stays.
    if (m_editor && content == m_content)
        return;
    removeEditor();

    SQLEditorConfiguration configuration;
    configuration.editorContent = content;
    configuration.databaseId = database->id();
    configuration.sheetNavigator = &m_sheetNavigator;
    configuration.noteChangeDone = m_noteChangeDone;
    // The registry is held weakly; when it is gone, or has no service for this context, the editor
    // is built without an autocomplete source.
    if (const auto registry = m_registry.lock()) {
        if (const auto service = registry->service(*database->databaseContext()))
            configuration.autocompleteDS = registry->autocompleteDataSource(service->metadata());
    }
    m_content = content;
    m_editor = new SQLEditor(std::move(configuration), this);
    layout()->addWidget(m_editor);
}

void DatabaseEditorView::removeEditor()
{
    if (!m_editor)
        return;
    // Deleting at once empties the QPointer, so editor() already returns null when the
    // notification goes out.
    delete m_editor;
    m_content.reset();
    NotificationCenter::instance().post(AppNotifications::editorTabHasChanged);
}
