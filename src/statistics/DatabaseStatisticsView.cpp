/*
 * Builds the statistics page of one database and keeps it in step with a view model it owns. The
 * constructor lays out header, error block, left column and chart section; afterwards the model's
 * signals call the show and rebuild methods, which read the model's current state instead of
 * receiving it as arguments. Loading starts with the first show event, so until figures arrive
 * progress boxes stand in for table and chart. A choice in the limit picker goes to the model, and
 * the model's own signal sets the picker in turn.
 */
#include "DatabaseStatisticsView.h"

#include "ChartSlices.h"
#include "DatabaseMetadataView.h"
#include "DatabaseStatsViewModel.h"
#include "DatabaseTableStatsView.h"
#include "PieChart.h"
#include "StatsLimitPicker.h"

#include "project/AppColor.h"
#include "project/Database.h"
#include "schema/SchemaWindow.h"
#include "widgets/FilePathView.h"
#include "widgets/Spinner.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QFrame *divider(QFrame::Shape shape = QFrame::HLine)
{
    // Created without a parent; the layout a caller puts it in hands it to that layout's widget,
    // which then owns it.
    auto *line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFont titleFont(const QFont &base)
{
    QFont font = base;
    // Relative to the given font: a base of 10 points gives 16.
    font.setPointSizeF(base.pointSizeF() * 1.6);
    return font;
}

// An indeterminate progress indicator in a 100 x 50 frame.
QWidget *progressBox(const QString &objectName)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    box->setFixedSize(100, 50);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new Spinner, 0, Qt::AlignCenter);
    return box;
}

} // namespace

// Members are initialised in the header's order, not in the order of this list. m_database has to
// be declared before m_viewModel, and both before m_metadataView, because the later initialisers
// read the earlier members. The registry is passed on by copy since two objects need it.
DatabaseStatisticsView::DatabaseStatisticsView(std::shared_ptr<Database> database,
                                               std::weak_ptr<DatabaseServiceRegistry> registry,
                                               OpenSchemaWindow openSchemaWindow, QWidget *parent)
    : QWidget(parent)
    , m_database(std::move(database))
    , m_openSchemaWindow(std::move(openSchemaWindow))
    , m_viewModel(new DatabaseStatsViewModel(m_database, registry, this))
    , m_metadataView(new DatabaseMetadataView(m_database, registry, *m_viewModel))
{
    // Filling in the default here means every table view made by rebuildTable gets a callback that
    // can be called.
    if (!m_openSchemaWindow)
        m_openSchemaWindow = [](const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table) {
            SchemaWindow::open(metadata, table);
        };
    setObjectName(QStringLiteral("database-statistics"));
    setMinimumSize(minimumContentWidth, minimumContentHeight);

    // Divider and label share one widget, so a single setVisible shows or hides both and no stray
    // line stays behind.
    m_errorBlock = new QWidget;
    m_errorBlock->setObjectName(QStringLiteral("statistics-error-block"));
    auto *errorLayout = new QVBoxLayout(m_errorBlock);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->addWidget(divider());
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("statistics-error"));
    // Error text is shown literally; the label would otherwise guess the format and could render
    // angle brackets as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_error->setContentsMargins(8, 8, 8, 8);
    errorLayout->addWidget(m_error);
    m_errorBlock->hide();

    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("statistics-left-column"));
    m_leftColumn = new QVBoxLayout(left);
    m_leftColumn->setContentsMargins(0, 0, 0, 0);
    m_leftColumn->addWidget(m_metadataView);
    m_tableProgress = progressBox(QStringLiteral("statistics-table-progress"));
    // Has the same stretch as the table view that rebuildTable adds later. Hidden widgets take no
    // room in a layout, so one takes the other's place.
    m_leftColumn->addWidget(m_tableProgress, 1, Qt::AlignCenter);

    auto *chartSection = new QWidget;
    chartSection->setObjectName(QStringLiteral("statistics-chart-section"));
    auto *chartLayout = new QVBoxLayout(chartSection);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    m_chartProgress = progressBox(QStringLiteral("statistics-chart-progress"));
    chartLayout->addWidget(m_chartProgress, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_chartHeading = new QWidget;
    m_chartHeading->setObjectName(QStringLiteral("statistics-chart-heading"));
    m_chartHeading->setFixedHeight(60);
    auto *headingLayout = new QVBoxLayout(m_chartHeading);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    auto *chartTitle = new QLabel(tr("Table & Index statistics"));
    chartTitle->setObjectName(QStringLiteral("statistics-chart-title"));
    chartTitle->setFont(titleFont(font()));
    headingLayout->addWidget(chartTitle, 0, Qt::AlignHCenter);
    m_picker = new StatsLimitPicker;
    headingLayout->addWidget(m_picker, 0, Qt::AlignHCenter);
    chartLayout->addWidget(m_chartHeading);
    m_chart = new PieChart;
    m_chart->setMaximumWidth(500);
    chartLayout->addWidget(m_chart, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(left, 1);
    body->addWidget(divider(QFrame::VLine));
    body->addWidget(chartSection, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    // makeHeader also creates m_refreshing, so it must run before showRefreshing is first called
    // below.
    layout->addWidget(makeHeader());
    layout->addWidget(m_errorBlock);
    layout->addWidget(divider());
    layout->addLayout(body, 1);

    connect(m_viewModel, &DatabaseStatsViewModel::refreshingDataChanged, this, &DatabaseStatisticsView::showRefreshing);
    connect(m_viewModel, &DatabaseStatsViewModel::errorMessageChanged, this, &DatabaseStatisticsView::showError);
    // The chart is rebuilt here as well because its remainder slice and its heading depend on the
    // totals and the schema, not only on the chart figures.
    connect(m_viewModel, &DatabaseStatsViewModel::statisticsChanged, this, [this] {
        rebuildTable();
        rebuildChart();
    });
    connect(m_viewModel, &DatabaseStatsViewModel::chartStatsChanged, this, &DatabaseStatisticsView::rebuildChart);
    // The round trip from picker to model and back ends in setSelectedLimit, which ignores the
    // limit it already has.
    connect(m_picker, &StatsLimitPicker::limitChosen, m_viewModel, &DatabaseStatsViewModel::setSelectedLimit);
    connect(m_viewModel, &DatabaseStatsViewModel::selectedLimitChanged, this,
            [this] { m_picker->setLimit(m_viewModel->selectedLimit()); });
    // Signals report changes only, so the starting state is applied by hand: no refresh running
    // hides the spinner, and missing figures hide chart and heading.
    showRefreshing();
    rebuildChart();
}

QWidget *DatabaseStatisticsView::makeHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("statistics-header"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel;
    title->setObjectName(QStringLiteral("statistics-title"));
    const auto showName = [this, title] {
        title->setText(tr("Database statistics for: %1").arg(m_database->databaseContext()->name()));
    };
    showName();
    // The label is the context object, so the connection ends with it even if the shared database
    // lives on.
    connect(m_database.get(), &Database::databaseContextChanged, title, showName);
    title->setTextFormat(Qt::PlainText);
    title->setFont(titleFont(font()));
    title->setContentsMargins(0, 0, 0, 6);
    titleRow->addWidget(title, 0, Qt::AlignTop);
    titleRow->addStretch(1);
    m_refreshing = new Spinner;
    m_refreshing->setObjectName(QStringLiteral("statistics-refreshing"));
    titleRow->addWidget(m_refreshing, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    // Without a resolved URL the header has no path row.
    if (const auto url = m_database->databaseContext()->resolvedURL())
        column->addWidget(new FilePathView(*url));
    return header;
}

// Show events come again whenever the widget is hidden and shown; the flag lets only the first one
// load. Later reloads come from the model's notifications.
void DatabaseStatisticsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loadedOnce)
        return;
    m_loadedOnce = true;
    m_viewModel->load();
}

void DatabaseStatisticsView::showRefreshing()
{
    m_refreshing->setVisible(m_viewModel->refreshingData());
}

// Handles both a new error and a cleared one: with no message the text becomes empty and the whole
// block disappears.
void DatabaseStatisticsView::showError()
{
    const auto &message = m_viewModel->errorMessage();
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, AppColor::systemOrange());
    m_error->setPalette(palette);
    m_error->setText(message.value_or(QString()));
    m_errorBlock->setVisible(message.has_value());
}

// Replaces the table view as a whole instead of updating it, so scroll position and column widths
// start afresh. The metadata service is required too, because the view passes it on when a schema
// window is opened.
void DatabaseStatisticsView::rebuildTable()
{
    const auto metadata = m_viewModel->metadata();
    const bool ready = m_viewModel->allStats() && m_viewModel->tableCount() && metadata;
    // The QPointer turns null by itself and the layout drops the deleted widget, so tableView()
    // returns null if the method stops below.
    delete m_tableView;
    m_tableProgress->setVisible(!ready);
    if (!ready)
        return;
    m_tableView = new DatabaseTableStatsView(metadata, *m_viewModel->allStats(), *m_viewModel->tableCount(),
                                             m_openSchemaWindow);
    m_leftColumn->addWidget(m_tableView, 1);
}

// Chart figures can arrive before the first full load has finished, when the limit is changed
// early. The schema is still missing then, and the progress box stays.
void DatabaseStatisticsView::rebuildChart()
{
    const auto &chartStats = m_viewModel->chartStats();
    const auto &schema = m_viewModel->schema();
    const bool ready = chartStats && schema;
    m_chartProgress->setVisible(!ready);
    // The smallest limit is five, so with five objects or fewer each choice would chart the same
    // ones. Testing ready first protects the dereference of schema.
    m_chartHeading->setVisible(ready && ChartSlices::objectCount(*schema) >= pickerObjectCount);
    m_chart->setVisible(ready && m_viewModel->global());
    if (!ready)
        return;
    QList<SliceData> slices = ChartSlices::makeChartSlices(*chartStats);
    // The remainder is optional and goes last, after the slices of the single objects.
    if (const auto remainder = ChartSlices::remainderSlice(*chartStats, m_viewModel->global(), schema))
        slices.append(*remainder);
    m_chart->setSlices(std::move(slices));
}
