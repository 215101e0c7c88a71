/*
 * Builds one widget with two pages, the empty content and the result layout, and switches between
 * them by the state of the view model. The constructor creates both pages once; after that
 * refresh() changes texts and current pages, at the end of construction and on each
 * queryResultChanged. The toolbar's requests, refresh() and outside callers change tabs through
 * setSelectedTab(), which keeps m_selectedTab, the panel stack and the toolbar in step. Cell
 * signals from the table reach selectCell() and openCell(), which read the field from the table's
 * own result model.
 */
#include "ResultsView.h"

#include "BlobViewerOpener.h"
#include "LogMessagesView.h"
#include "QueryResultTable.h"
#include "QueryResultViewModel.h"
#include "ResultsTexts.h"
#include "ResultsToolbar.h"

#include "widgets/Divider.h"
#include "widgets/PlaceholderView.h"
#include "widgets/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

constexpr int placeholderIconSize = 70;
// Qt's default maximum for a widget's size, which amounts to no limit on the width.
constexpr int unboundedWidth = QWIDGETSIZE_MAX;

} // namespace

ResultsView::ResultsView(QueryResultViewModel *model, Options options, QWidget *parent)
    : QWidget(parent), m_model(model), m_options(std::move(options))
{
    setObjectName(QStringLiteral("results-view"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new QStackedWidget(this);
    m_emptyContent = buildEmptyContent();
    // Fills in the toolbar, table and panel members that refresh() uses without a null check, so
    // it has to run before the first refresh.
    m_resultLayout = buildResultLayout();
    m_content->addWidget(m_emptyContent);
    m_content->addWidget(m_resultLayout);
    layout->addWidget(m_content);

    // Without a model there is nothing to listen to, and the view stays on its empty content.
    if (m_model)
        connect(m_model, &QueryResultViewModel::queryResultChanged, this, &ResultsView::refresh);
    // The signal reports later changes only; a result the model already holds is picked up here.
    refresh();
}

QWidget *ResultsView::buildEmptyContent()
{
    auto *empty = new QWidget(this);
    auto *layout = new QVBoxLayout(empty);
    // An embedded view gets a blank page, without text or button even when onClose is set.
    if (m_options.mode != ResultsViewMode::sheet)
        return empty;
    // This stretch and the equal one at the end centre the text and button vertically.
    layout->addStretch(1);
    auto *text = new QLabel(ResultsTexts::tableEmpty, empty);
    text->setObjectName(QStringLiteral("results-table-empty"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    if (m_options.onClose) {
        auto *close = new QPushButton(ResultsTexts::close, empty);
        close->setObjectName(QStringLiteral("results-empty-close-btn"));
        // The view is the context object, so the connection ends with it and the lambda can read
        // m_options through `this`.
        connect(close, &QPushButton::clicked, this, [this] { m_options.onClose(); });
        layout->addWidget(close, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    return empty;
}

QWidget *ResultsView::buildResultLayout()
{
    auto *result = new QWidget(this);
    auto *layout = new QVBoxLayout(result);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(result);
    header->setFixedHeight(30);
    auto *headerRow = new QHBoxLayout(header);
    // Of the header's 30 pixels, 7 above and 6 below leave 17 for the title, toolbar and button.
    headerRow->setContentsMargins(10, 7, 10, 6);
    if (m_options.title)
        headerRow->addWidget(new QLabel(*m_options.title, header));
    m_toolbar = new ResultsToolbar(m_model, m_options.showErrorTab, header);
    // The toolbar only asks for a tab; setSelectedTab() makes the change and tells the toolbar the
    // outcome.
    connect(m_toolbar, &ResultsToolbar::tabRequested, this, &ResultsView::setSelectedTab);
    // The stretch gives the toolbar the spare width, which pushes the divider and the close button
    // to the right edge.
    headerRow->addWidget(m_toolbar, 1);
    headerRow->addWidget(divider(QFrame::VLine, header));
    if (m_options.onClose) {
        auto *close = new QToolButton(header);
        close->setObjectName(QStringLiteral("result-table-close-btn"));
        close->setAutoRaise(true);
        close->setIcon(symbolIcon(QStringLiteral("xmark")));
        connect(close, &QToolButton::clicked, this, [this] { m_options.onClose(); });
        headerRow->addWidget(close);
    }
    layout->addWidget(header);
    layout->addWidget(divider(QFrame::HLine, result));

    m_panels = new QStackedWidget(result);
    m_table = new QueryResultTable(m_model, m_panels);
    connect(m_table, &QueryResultTable::cellClicked, this, &ResultsView::selectCell);
    // The inspector follows the keyboard too (arrows, Page Down, Ctrl+End).
    connect(m_table, &QueryResultTable::currentCellChanged, this, &ResultsView::selectCell);
    connect(m_table, &QueryResultTable::cellDoubleClicked, this, &ResultsView::openCell);

    // A stack inside the panel stack: refresh() picks placeholder or log here, while the selected
    // tab picks the outer panel. The two choices are independent, so a panel is up to date before
    // its tab is opened.
    m_explainPanel = new QStackedWidget(m_panels);
    m_noExplain = new PlaceholderView(QStringLiteral("exclamationmark.circle"), ResultsTexts::noExplain, std::nullopt,
                                      placeholderIconSize, unboundedWidth, m_explainPanel);
    m_noExplain->setObjectName(QStringLiteral("results-explain-placeholder"));
    m_explainLog = new LogMessagesView(QString(), m_explainPanel);
    m_explainPanel->addWidget(m_noExplain);
    m_explainPanel->addWidget(m_explainLog);

    m_errorsPanel = new QStackedWidget(m_panels);
    m_noErrors = new PlaceholderView(QStringLiteral("checkmark.circle"), ResultsTexts::noErrors, std::nullopt,
                                     placeholderIconSize, unboundedWidth, m_errorsPanel);
    m_noErrors->setObjectName(QStringLiteral("results-errors-placeholder"));
    m_errorLog = new LogMessagesView(QString(), m_errorsPanel);
    m_errorsPanel->addWidget(m_noErrors);
    m_errorsPanel->addWidget(m_errorLog);

    // In the order of ResultsTab.
    m_panels->addWidget(m_table);
    m_panels->addWidget(m_explainPanel);
    m_panels->addWidget(m_errorsPanel);
    layout->addWidget(m_panels, 1);
    return result;
}

// The enum's integer value is used as the index into m_panels, so a new or moved ResultsTab value
// needs its panel added at the same position in buildResultLayout().
void ResultsView::setSelectedTab(ResultsTab tab)
{
    m_selectedTab = tab;
    m_panels->setCurrentIndex(static_cast<int>(tab));
    m_toolbar->setSelectedTab(tab);
}

QWidget *ResultsView::currentPanel() const
{
    if (m_content->currentWidget() != m_resultLayout)
        return m_emptyContent;
    auto *panel = m_panels->currentWidget();
    // The plan and error tabs are stacks of their own; the caller gets the placeholder or log on
    // show, not the stack around it.
    if (auto *stack = qobject_cast<QStackedWidget *>(panel))
        return stack->currentWidget();
    return panel;
}

// Brings both pages in line with the model. The tab carried over from one result to the next is
// m_selectedTab, whoever set it last.
void ResultsView::refresh()
{
    const QueryResult *result = m_model ? m_model->queryResult().get() : nullptr;
    const bool displayable = m_model && m_model->hasDisplayableResult();
    m_content->setCurrentWidget(displayable ? m_resultLayout : m_emptyContent);
    // The panels and the selected tab keep their last state when there is no result.
    if (!result)
        return;
    // Both branches set the page, here and for the error below; otherwise a result without a plan
    // would still show the plan of the one before it.
    if (const auto &explain = result->explain()) {
        m_explainLog->setMessage(explain->description());
        m_explainPanel->setCurrentWidget(m_explainLog);
    } else {
        m_explainPanel->setCurrentWidget(m_noExplain);
    }
    if (const auto &error = result->error()) {
        m_errorLog->setMessage(error->localizedDescription());
        m_errorsPanel->setCurrentWidget(m_errorLog);
    } else {
        m_errorsPanel->setCurrentWidget(m_noErrors);
    }
    // A failed statement opens on its error, with or without an Errors tab.
    setSelectedTab(displayable && result->hasError() ? ResultsTab::errors : m_selectedTab);
}

void ResultsView::selectCell(QueryResultCell cell)
{
    // The bounds check has to come before the row lookup: the cast to std::size_t would turn a row
    // of -1 into a huge index.
    if (!m_options.showInspector || !m_table->resultModel()->containsCell(cell.row, cell.column))
        return;
    const RowField field = m_table->resultModel()->rows()->row(static_cast<std::size_t>(cell.row)).field(cell.column);
    // Raw bytes are fetched for a BLOB only; other types pass std::nullopt and are described by
    // value and type alone.
    const bool blob = field.type() == RowFieldType::blob;
    m_options.showInspector(
        InspectorState::cellContent(field.value(), field.type(), blob ? field.binary() : std::nullopt));
}

void ResultsView::openCell(QueryResultCell cell)
{
    // Does not ask for showInspector, so a double click works in a view that has no inspector
    // callback.
    if (!m_table->resultModel()->containsCell(cell.row, cell.column))
        return;
    const RowField field = m_table->resultModel()->rows()->row(static_cast<std::size_t>(cell.row)).field(cell.column);
    // Other types are ignored, and a BLOB whose field yields no bytes opens nothing.
    if (field.type() == RowFieldType::blob)
        if (const auto bytes = field.binary())
            BlobViewerOpener::open(*bytes);
}
