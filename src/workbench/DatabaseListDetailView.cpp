/*
 * Builds one row for a database and keeps it in step with a DatabaseRowStatus object, which is a
 * child of the row. The constructor lays out labels and buttons, then bind() connects the status
 * signals and fills in the present values. The row holds the database and the registry weakly, so
 * button handlers lock them at the moment of the click and skip what needs an object that has
 * gone. Statistics and editing are handed on, to a callback and to the sheet navigator.
 */
#include "DatabaseListDetailView.h"

#include "DatabaseRowStatus.h"
#include "project/AppSymbol.h"
#include "project/Database.h"
#include "project/SheetNavigator.h"
#include "widgets/ElidedLabel.h"
#include "widgets/FilePathView.h"
#include "widgets/SymbolIcon.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int iconSize = 16;

// The button starts without a parent; the row takes ownership once its layout holds the button.
// The tool tip doubles as the accessible name because the button shows just an icon.
QToolButton *rowButton(const char *objectName, const QString &symbol, const QString &toolTip)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(symbolIcon(symbol));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The database must not be null: its context is read for the name while the members are still
// being initialised.
DatabaseListDetailView::DatabaseListDetailView(const std::shared_ptr<Database> &database,
                                               const std::shared_ptr<DatabaseServiceRegistry> &registry,
                                               SheetNavigator &navigator, OpenStatisticsWindow openStatistics,
                                               QWidget *parent)
    : QWidget(parent)
    , m_database(database)
    , m_registry(registry)
    , m_navigator(navigator)
    , m_openStatistics(std::move(openStatistics))
    , m_status(new DatabaseRowStatus(database, registry, this))
    , m_nameIcon(new QLabel)
    , m_name(new ElidedLabel(database->databaseContext()->name()))
    , m_size(new QLabel)
    , m_notice(new QLabel(tr("Database file is not accessible")))
    , m_readOnly(new QLabel)
    , m_pathButton(rowButton("database-row-path", QStringLiteral("doc.viewfinder"), tr("Show the file's path")))
    , m_statisticsButton(rowButton("database-row-statistics", AppSymbol::chart,
                                   tr("Database statistics")))
{
    setObjectName(QStringLiteral("database-row"));
    setMinimumHeight(rowHeight);
    m_nameIcon->setObjectName(QStringLiteral("database-row-icon"));
    m_name->setObjectName(QStringLiteral("database-row-name"));
    m_size->setObjectName(QStringLiteral("database-row-size"));
    m_size->setTextFormat(Qt::PlainText);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_size->setFont(mono);
    m_size->setContentsMargins(6, 0, 0, 0);
    m_notice->setObjectName(QStringLiteral("database-row-notice"));
    m_notice->setStyleSheet(QStringLiteral("color: #ff9500;"));
    m_notice->setContentsMargins(6, 0, 0, 0);
    // The notice keeps its place while hidden, so rows never jump.
    QSizePolicy keepPlace = m_notice->sizePolicy();
    // Without this the layout would give the notice's space away whenever bind() hides it.
    keepPlace.setRetainSizeWhenHidden(true);
    m_notice->setSizePolicy(keepPlace);
    m_readOnly->setObjectName(QStringLiteral("database-row-read-only"));
    auto *edit = rowButton("database-row-edit", AppSymbol::more, tr("Edit the connection"));

    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(1, 1, 1, 1);
    nameRow->addWidget(m_nameIcon);
    nameRow->addWidget(m_name, 1);
    auto *controls = new QHBoxLayout;
    controls->addWidget(m_readOnly);
    controls->addWidget(m_pathButton);
    controls->addWidget(m_statisticsButton);
    controls->addWidget(edit);
    // The controls sit at the top right beside the name; the size line and
    // the notice below may use the row's whole width.
    auto *layout = new QGridLayout(this);
    // The bottom margin is 4 + 6 = 10 pixels, against 4 on the other sides.
    layout->setContentsMargins(4, 4, 4, 4 + 6);
    layout->addLayout(nameRow, 0, 0);
    layout->addLayout(controls, 0, 1, Qt::AlignTop);
    // The arguments mean row 1, column 0, one row high and two columns wide, so the line also runs
    // under the controls.
    layout->addWidget(m_size, 1, 0, 1, 2);
    layout->addWidget(m_notice, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // Row 3 holds no widget. Giving it the stretch collects spare height at the bottom and keeps
    // the three filled rows together at the top.
    layout->setRowStretch(3, 1);

    connect(m_pathButton, &QToolButton::clicked, this, &DatabaseListDetailView::togglePathPopover);
    connect(m_statisticsButton, &QToolButton::clicked, this, &DatabaseListDetailView::openStatistics);
    connect(edit, &QToolButton::clicked, this, &DatabaseListDetailView::editConnection);
    // A rename in the edit form replaces the database's context.
    connect(database.get(), &Database::databaseContextChanged, this, [this] {
        if (const auto live = m_database.lock())
            m_name->setText(live->databaseContext()->name());
    });
    bind();
}

// Each display function serves twice: as the slot for later changes and, at the end, as a direct
// call for the state the status object already has. Without the direct calls the row would stay
// blank until the first change signal.
void DatabaseListDetailView::bind()
{
    const auto showSetup = [this](bool setupCorrectly) {
        m_nameIcon->setPixmap(symbolIcon(setupCorrectly ? QStringLiteral("doc.circle.fill")
                                                        : QStringLiteral("xmark.circle.fill"))
                                  .pixmap(iconSize, iconSize));
        // A pixmap doesn't tell which symbol it was drawn from, so the name is kept beside it as a
        // dynamic property.
        m_nameIcon->setProperty("symbol", setupCorrectly ? "doc.circle.fill" : "xmark.circle.fill");
        m_notice->setVisible(!setupCorrectly);
        // Statistics can be opened only while the database is set up correctly; the path and edit
        // buttons stay usable, so a broken entry can still be inspected and changed.
        m_statisticsButton->setEnabled(setupCorrectly);
    };
    const auto showReadOnly = [this](DatabaseRowStatus::ReadOnlyStatus status) {
        const QString symbol = DatabaseRowStatus::symbolName(status);
        m_readOnly->setPixmap(symbolIcon(symbol).pixmap(iconSize, iconSize));
        m_readOnly->setProperty("symbol", symbol);
        m_readOnly->setToolTip(DatabaseRowStatus::toolTip(status));
    };
    connect(m_status, &DatabaseRowStatus::setupCorrectlyChanged, this, showSetup);
    connect(m_status, &DatabaseRowStatus::readOnlyStatusChanged, this, showReadOnly);
    connect(m_status, &DatabaseRowStatus::fileSizeMessageChanged, m_size, &QLabel::setText);
    showSetup(m_status->isSetupCorrectly());
    showReadOnly(m_status->readOnlyStatus());
    m_size->setText(m_status->fileSizeMessage());
}

void DatabaseListDetailView::togglePathPopover()
{
    // A second call while the popover exists closes it. The QPointer becomes null by itself when
    // Qt deletes the closed frame, after which the next click builds a new one.
    if (m_popover) {
        m_popover->close();
        return;
    }
    const auto database = m_database.lock();
    m_popover = new QFrame(this, Qt::Popup);
    m_popover->setObjectName(QStringLiteral("database-row-path-popover"));
    // Closing also deletes the frame, whether through this button or because a popup closes on a
    // click outside it.
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    m_popover->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(m_popover);
    layout->setContentsMargins(8, 8, 8, 8);
    if (database) {
        if (const auto url = database->databaseContext()->fileURL())
            layout->addWidget(new FilePathView(*url));
    }
    m_popover->adjustSize();
    // A popup is a window of its own and is placed in screen coordinates. The point (0, height) is
    // the lower left corner of the name, so the popover opens directly below it.
    m_popover->move(m_name->mapToGlobal(QPoint(0, m_name->height())));
    m_popover->show();
}

void DatabaseListDetailView::openStatistics()
{
    const auto database = m_database.lock();
    const auto registry = m_registry.lock();
    // Needs both objects alive and a callback that was really supplied; calling an empty
    // std::function would throw.
    if (database && registry && m_openStatistics)
        m_openStatistics(database, registry);
}

void DatabaseListDetailView::editConnection()
{
    if (const auto database = m_database.lock())
        m_navigator.setSheetDestination(SheetNavigator::Destination::showEditDatabaseForm(database));
}
