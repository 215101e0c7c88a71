/*
 * Builds the row of buttons and warnings once, then refresh() sets their texts, visibility and
 * enabled state from the model's result, at the end of construction and at each announced change.
 * A tab button only emits tabRequested(); its colour changes when the owner answers with
 * setSelectedTab(). Both routes end in refreshColours(), which works from the toolbar's palette,
 * the selected tab and whether the result failed.
 */
#include "ResultsToolbar.h"

#include "QueryResultViewModel.h"
#include "ResultsTexts.h"

#include "export/QueryResultSnapshot.h"
#include "export/ResultsExportHost.h"
#include "project/AppColor.h"
#include "project/TextHelpers.h"
#include "widgets/Divider.h"
#include "widgets/ElidedLabel.h"
#include "widgets/SymbolIcon.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Cut with "…" when the toolbar is narrow; the tooltip then also gives the
// whole text.
ElidedLabel *limitWarning(const QString &objectName, QWidget *parent)
{
    auto *label = new ElidedLabel(QString(), parent);
    label->setObjectName(objectName);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setHelpToolTip(ResultsTexts::limitsHelp());
    // Only the text colour is changed, on a copy of the label's palette that is then set back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColor::systemOrange());
    label->setPalette(palette);
    return label;
}

} // namespace

ResultsToolbar::ResultsToolbar(QueryResultViewModel *model, bool showErrorTab, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("results-toolbar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    // A disabled button receives no context menu event; the event goes on to
    // its parent, so the menu hangs on a holder that stays enabled.
    auto *queryHolder = new QWidget(this);
    auto *holderLayout = new QHBoxLayout(queryHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_queryButton = addTabButton(ResultsTab::queryResult, queryHolder, QStringLiteral("results-tab-query-result"));
    holderLayout->addWidget(m_queryButton);
    m_queryMenu = new QMenu(this);
    m_copyQuery = m_queryMenu->addAction(symbolIcon(QStringLiteral("doc.on.doc")), ResultsTexts::copyQuery);
    connect(m_copyQuery, &QAction::triggered, this, [this] {
        // Tested when the action fires, because the result can change while the menu is open.
        if (m_model && m_model->queryResult()->rawSQLStatement())
            copyQueryToClipboard(QString::fromStdString(m_model->queryResult()->rawSQLStatement()->sql()));
    });
    queryHolder->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(queryHolder, &QWidget::customContextMenuRequested, this, [this, queryHolder](const QPoint &position) {
        // With its single action hidden the menu would have nothing to offer, so it is not opened.
        // The position arrives in the holder's coordinates and popup() needs global ones.
        if (m_copyQuery->isVisible())
            m_queryMenu->popup(queryHolder->mapToGlobal(position));
    });
    row->addWidget(queryHolder);

    m_rowLimit = limitWarning(QStringLiteral("results-row-limit-warning"), this);
    m_rowLimit->setText(ResultsTexts::rowLimitExceeded);
    row->addWidget(m_rowLimit);
    m_memoryLimit = limitWarning(QStringLiteral("results-memory-limit-warning"), this);
    row->addWidget(m_memoryLimit);
    row->addWidget(divider(QFrame::VLine, this));
    m_explainButton = addTabButton(ResultsTab::explain, this, QStringLiteral("results-tab-explain"));
    row->addWidget(m_explainButton);
    // Without the error tab m_errorsButton stays null, which is why refresh() and refreshColours()
    // test it.
    if (showErrorTab) {
        row->addWidget(divider(QFrame::VLine, this));
        m_errorsButton = addTabButton(ResultsTab::errors, this, QStringLiteral("results-tab-errors"));
        row->addWidget(m_errorsButton);
    }
    // Takes the spare width, which pushes the export button to the far end.
    row->addStretch(1);
    row->addWidget(divider(QFrame::VLine, this));
    m_exportButton = new QPushButton(ResultsTexts::exportResults, this);
    m_exportButton->setObjectName(QStringLiteral("table-result-export-btn"));
    m_exportButton->setFlat(true);
    row->addWidget(m_exportButton);
    row->addSpacing(8);
    // Passed as a function, so the snapshot is taken from the result held when the host asks, not
    // from the one present now. If the model is gone the snapshot is a default one.
    m_export = new ResultsExportHost(m_exportButton, [this] {
        return m_model ? QueryResultSnapshot::of(*m_model->queryResult()) : QueryResultSnapshot();
    });
    connect(m_exportButton, &QPushButton::clicked, m_export, &ResultsExportHost::openPanel);

    if (m_model)
        connect(m_model, &QueryResultViewModel::queryResultChanged, this, &ResultsToolbar::refresh);
    refresh();
}

// The button gets no text here; refresh() supplies it. `tab` is captured by value because the
// click comes long after this call has returned.
QPushButton *ResultsToolbar::addTabButton(ResultsTab tab, QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    QFont font = button->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    button->setFont(font);
    connect(button, &QPushButton::clicked, this, [this, tab] { emit tabRequested(tab); });
    return button;
}

void ResultsToolbar::setSelectedTab(ResultsTab tab)
{
    m_selectedTab = tab;
    refreshColours();
}

void ResultsToolbar::copyQueryToClipboard(const QString &statement)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(statementWithOneSemicolon(statement));
}

void ResultsToolbar::refresh()
{
    // Null once the model is gone, so each use below tests it; the toolbar then shows a count of
    // 0, no warnings and a disabled export button.
    const QueryResult *result = m_model ? m_model->queryResult().get() : nullptr;
    const bool failed = result && result->hasError();
    m_queryButton->setText(ResultsTexts::queryResultTab(result ? result->rowCount() : 0));
    // A failed result disables this button and the explain button; the errors button is left
    // enabled.
    m_queryButton->setEnabled(!failed);
    m_explainButton->setText(ResultsTexts::explainTab);
    m_explainButton->setEnabled(!failed);
    m_copyQuery->setVisible(result && result->rawSQLStatement().has_value());
    m_rowLimit->setVisible(result && result->resultSizeExceeded());
    // The optional holds the budget that was exceeded, and an empty one hides the warning. The
    // text is set only with a value, so a hidden label may keep an old one.
    const auto budget = result ? result->resultMemorySizeExceeded() : std::nullopt;
    m_memoryLimit->setVisible(budget.has_value());
    if (budget)
        m_memoryLimit->setText(ResultsTexts::memoryLimitExceeded(*budget));
    if (m_errorsButton) {
        m_errorsButton->setText(ResultsTexts::errorsTab);
        // The empty icon matters: it removes the warning sign left by an earlier failed result.
        m_errorsButton->setIcon(failed ? symbolIcon(QStringLiteral("exclamationmark.triangle")) : QIcon());
    }
    m_exportButton->setEnabled(result && !result->isEmpty());
    // Needed here as well as in setSelectedTab(), since the errors button's colour depends on the
    // result.
    refreshColours();
}

void ResultsToolbar::refreshColours()
{
    const bool failed = m_model && m_model->queryResult()->hasError();
    const QColor accent = palette().color(QPalette::Highlight);
    const auto paint = [&](QPushButton *button, ResultsTab tab, const QColor &normal) {
        if (!button)
            return;
        QPalette buttonPalette = button->palette();
        // Selection wins over the normal colour: after a failure the errors button is red while
        // another tab is selected, and takes the accent colour once it is selected itself.
        const QColor colour = m_selectedTab == tab ? accent : normal;
        buttonPalette.setColor(QPalette::ButtonText, colour);
        buttonPalette.setColor(QPalette::WindowText, colour);
        button->setPalette(buttonPalette);
    };
    const QColor primary = palette().color(QPalette::WindowText);
    paint(m_queryButton, ResultsTab::queryResult, primary);
    paint(m_explainButton, ResultsTab::explain, primary);
    paint(m_errorsButton, ResultsTab::errors, failed ? AppColor::systemRed() : primary);
}
