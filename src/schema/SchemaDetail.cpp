/*
 * Assembles the sections of one table's schema from a view model. After construction only the row
 * count is refreshed, on the view model's signal. The view model is held by reference and read
 * again for that count and for the DDL sheet, so it must outlive its use here. The sheet is built
 * on request, and a QPointer to it keeps a second one from opening beside it.
 */
#include "SchemaDetail.h"

#include "IndexView.h"
#include "ReferencesView.h"
#include "SchemaDetailViewModel.h"
#include "SchemaTableView.h"
#include "TableDDLView.h"
#include "TableStatisticsSection.h"
#include "UniqueColumns.h"

#include "widgets/Divider.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The callback goes to two sections, so it is copied to both; moving it into the first would leave
// the second without it.
SchemaDetail::SchemaDetail(const SchemaDetailViewModel &viewModel, OpenSchemaWindow openSchemaWindow,
                           QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_schemaTable(new SchemaTableView(viewModel.tableInfo().tableName, viewModel.tableInfo().columns,
                                        UniqueColumns::of(viewModel.tableInfo(), viewModel.indexList()),
                                        viewModel.metadata(), viewModel.foreignKeyCheck(), openSchemaWindow))
    , m_indexes(new IndexView(IndexInfoRowGenerator{viewModel.indexList()}))
    , m_references(new ReferencesView(viewModel.tableInfo().tableName, viewModel.references(), viewModel.metadata(),
                                      openSchemaWindow))
{
    setObjectName(QStringLiteral("schema-detail"));
    // The signal tells only of later changes, so a count that is already known has to be set here.
    m_schemaTable->setRowCount(viewModel.rowCount());
    connect(&viewModel, &SchemaDetailViewModel::rowCountChanged, this,
            [this] { m_schemaTable->setRowCount(m_viewModel.rowCount()); });
    connect(m_schemaTable, &SchemaTableView::showDDLRequested, this, &SchemaDetail::showDDL);

    auto *sections = new QVBoxLayout;
    sections->addWidget(m_indexes);
    sections->addWidget(m_references);
    sections->addStretch(1);
    auto *lower = new QHBoxLayout;
    lower->setContentsMargins(0, 10, 0, 0);
    lower->addLayout(sections, 1);
    // When make returns null, the divider is left out as well and the sections get the whole
    // width.
    if (QWidget *statistics = TableStatisticsSection::make(viewModel.metadata(), viewModel.tableInfo().tableName)) {
        statistics->setObjectName(QStringLiteral("schema-table-statistics"));
        statistics->setFixedWidth(480);
        statistics->setContentsMargins(0, 10, 0, 10);
        lower->addWidget(divider(QFrame::VLine));
        lower->addWidget(statistics, 0, Qt::AlignTop);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_schemaTable);
    layout->addWidget(divider(QFrame::HLine));
    // The stretch factor gives spare height to the lower part.
    layout->addLayout(lower, 1);
}

void SchemaDetail::showDDL()
{
    if (m_ddlSheet)
        return;
    auto *sheet = new QDialog(window());
    sheet->setObjectName(QStringLiteral("table-ddl-sheet"));
    // Closing deletes the sheet, which sets m_ddlSheet to null and lets the next request build a
    // new one.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setFixedSize(TableDDLView::sheetWidth, TableDDLView::sheetHeight);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new TableDDLView(m_viewModel.tableInfo(), m_viewModel.metadata());
    layout->addWidget(view);
    // The view does not close its window itself; its request ends the dialog through reject.
    connect(view, &TableDDLView::closeRequested, sheet, &QDialog::reject);
    m_ddlSheet = sheet;
    // open() returns at once instead of running a nested event loop, so the sheet must live on the
    // heap beyond this call.
    sheet->open();
}
