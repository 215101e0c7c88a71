/*
 * Turns the navigator's destination into the content of a single reusable dialog.
 * destinationChanged builds the view for the requested kind and hands it to present, which creates
 * the dialog or swaps its content. Closing by any route ends in dismissed, which sets the
 * destination back to none. A generation number, raised on each change, lets late answers and
 * resets recognise that a newer request has replaced theirs.
 */
#include "SheetHost.h"

#include "SheetPanel.h"
#include "database_service/DatabaseMetadataService.h"
#include "database_service/DatabaseService.h"
#include "execution/ImportView.h"
#include "execution/TableResultView.h"
#include "project/CurrentDatabase.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"
#include "project/Project.h"
#include "project/SheetNavigator.h"
#include "project/WarningBar.h"
#include "schema/DatabaseAddFormView.h"
#include "schema/DatabaseEditFormView.h"
#include "schema/TriggerDDLView.h"
#include "widgets/DatabaseListLimit.h"
#include "widgets/WindowPlacement.h"

#include <QDialog>
#include <QFuture>
#include <QVBoxLayout>

namespace {

using Kind = SheetNavigator::Kind;

} // namespace

// The registry is kept only weakly, so this host does not prolong the life of the window's
// services.
SheetHost::SheetHost(QWidget *window, SheetNavigator &navigator, CurrentDatabase &currentDatabase,
                     std::shared_ptr<Project> project, std::shared_ptr<DatabaseServiceRegistry> registry,
                     QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_navigator(navigator)
    , m_currentDatabase(currentDatabase)
    , m_project(std::move(project))
    , m_registry(registry)
{
    connect(&m_navigator, &SheetNavigator::sheetDestinationChanged, this, &SheetHost::destinationChanged);
}

SheetHost::~SheetHost()
{
    // The dialog belongs to the window, not to this host, and its views hold callbacks into the
    // host, so it must go first. Disconnecting keeps its end from reaching dismissed.
    if (m_sheet) {
        m_sheet->disconnect(this);
        delete m_sheet;
    }
}

void SheetHost::destinationChanged()
{
    // Changes to none count as well: a trigger asked for as 4 and dismissed as 5 has its answer
    // dropped.
    const quint64 generation = ++m_generation;
    const SheetNavigator::Destination destination = m_navigator.sheetDestination();
    const auto registry = m_registry.lock();
    const auto &database = m_currentDatabase.activeDatabase();
    const auto activeService = [&] {
        return registry && database ? registry->service(*database->databaseContext()) : nullptr;
    };

    switch (destination.kind) {
    case Kind::none:
        if (m_sheet)
            m_sheet->close();
        return;
    // A case that breaks out has nothing to show and reaches the reset after the switch.
    case Kind::populateTableView:
        break;
    case Kind::standaloneQueryResult:
        // The sheet holds the service weakly: it never keeps a closed
        // database's service alive.
        if (const auto service = activeService()) {
            present(new TableResultView(service, destination.name, [this] { dismissSheet(); }));
            return;
        }
        break;
    case Kind::showTriggerSQL:
        showTriggerSQL(destination.name);
        return;
    case Kind::showEditDatabaseForm:
        if (destination.database) {
            auto *form = new DatabaseEditFormView(destination.database, m_registry);
            // present comes first: it creates the dialog that the next line connects to, and it
            // clears size limits, so a minimum width set earlier would be lost.
            present(form);
            connect(form, &DatabaseEditFormView::dismissRequested, m_sheet.data(), &QDialog::accept);
            m_sheet->setMinimumWidth(formMinimumWidth);
            return;
        }
        break;
    case Kind::showAddDatabaseForm:
        // A project exactly at the maximum already gets the notice in place of the form.
        if (m_project->databases().size() >= DatabaseListLimit::maximumDatabaseCount) {
            present(new DatabaseListLimit);
        } else {
            const QUrl file = destination.fileToOpen;
            auto *form = new DatabaseAddFormView(m_project, m_registry,
                                                 file.isEmpty() ? std::nullopt : std::optional<QUrl>(file));
            present(form);
            connect(form, &DatabaseAddFormView::dismissRequested, m_sheet.data(), &QDialog::accept);
            m_sheet->setMinimumWidth(formMinimumWidth);
        }
        return;
    case Kind::importData: {
        auto *view = new ImportView(m_currentDatabase, m_registry, [this] { dismissSheet(); });
        // The view gets the bar known at this moment, which is null when no workbench frame is on
        // show.
        view->setWarningBar(m_warningBar);
        present(view);
        return;
    }
    }
    resetDestination(generation);
}

// Runs within destinationChanged, so the generation read here is that of the request. A missing
// registry, database, service or metadata resets the destination at once; a failed query does so
// later.
void SheetHost::showTriggerSQL(const QString &trigger)
{
    const quint64 generation = m_generation;
    const auto registry = m_registry.lock();
    const auto &database = m_currentDatabase.activeDatabase();
    const auto service = registry && database ? registry->service(*database->databaseContext()) : nullptr;
    const auto metadata = service ? service->metadata() : nullptr;
    if (!metadata) {
        resetDestination(generation);
        return;
    }
    // The definition comes from the connection's worker; an answer to an
    // older request is dropped.
    GuardedFuture(metadata->objectDefinition(trigger))
        .then(this,
              [this, generation](const ObjectDefinition &definition) {
                  if (generation != m_generation)
                      return;
                  // A trigger without stored SQL gets the view's notice, never an
                  // empty editor.
                  auto *view = new TriggerDDLView(definition.sql);
                  present(view);
                  connect(view, &TriggerDDLView::closeRequested, m_sheet.data(), &QDialog::reject);
                  // Must follow present, which lifts any fixed size.
                  m_sheet->setFixedSize(triggerSheetWidth, triggerSheetHeight);
                  // Grown after it was shown: back over its window.
                  centreOverParent(*m_sheet);
              })
        .onFailed(this, [this, generation] { resetDestination(generation); });
}

void SheetHost::present(QWidget *content)
{
    if (!m_sheet) {
        m_sheet = new QDialog(m_window ? m_window->window() : nullptr);
        m_sheet->setObjectName(QStringLiteral("sheet"));
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        m_sheet->setWindowModality(Qt::WindowModal);
        auto *layout = new QVBoxLayout(m_sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        connect(m_sheet, &QDialog::finished, this, &SheetHost::dismissed);
    }
    // A new destination while the sheet shows replaces its content.
    QLayout *layout = m_sheet->layout();
    // takeAt hands over the layout item but not its widget, so both are deleted.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A fixed size sets minimum and maximum alike. Without undoing both, content after a trigger's
    // sheet would be held at 800 by 500.
    m_sheet->setMinimumSize(0, 0);
    m_sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout->addWidget(content);
    if (!m_sheet->isVisible())
        m_sheet->open();
}

WarningBar *SheetHost::warningBar() const
{
    return m_warningBar;
}

void SheetHost::setWarningBar(WarningBar *bar)
{
    m_warningBar = bar;
}

// Rejecting emits finished, so this takes the same way out as Escape.
void SheetHost::dismissSheet()
{
    if (m_sheet)
        m_sheet->reject();
}

void SheetHost::dismissed()
{
    // Cleared before the navigator is told, so a destinationChanged that this sets off finds no
    // sheet to close again.
    m_sheet = nullptr;
    m_navigator.setSheetDestination(SheetNavigator::Destination::none());
}

void SheetHost::resetDestination(quint64 generation)
{
    // If request 7 fails after request 8 was made, the numbers differ and the newer destination
    // stays.
    if (generation == m_generation)
        m_navigator.setSheetDestination(SheetNavigator::Destination::none());
}
