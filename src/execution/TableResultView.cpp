/*
 * Swaps a spinner for either a results page or a failure page once the view model reports that its
 * load has ended. Showing the view starts the load, and the loadingChanged signal leads to the
 * slot that builds the final page, drops the spinner and enlarges and recentres the window.
 * Whether m_loadingPage is still set separates the two phases, and sizeHint relies on it.
 */
#include "TableResultView.h"

#include "QueryResultViewModel.h"
#include "ResultsTexts.h"
#include "ResultsView.h"
#include "TableResultTexts.h"
#include "TableResultViewModel.h"

#include "widgets/PlaceholderView.h"
#include "widgets/Spinner.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int failureIconSize = 70;

} // namespace

TableResultView::TableResultView(std::weak_ptr<DatabaseService> service, QString tableName,
                                 std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new TableResultViewModel(std::move(service), std::move(tableName), this))
    , m_onClose(std::move(onClose))
    , m_pages(new QStackedWidget(this))
    , m_loadingPage(new QWidget(m_pages))
{
    setObjectName(QStringLiteral("table-result-view"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_loadingPage->setObjectName(QStringLiteral("table-result-loading"));
    auto *loadingLayout = new QHBoxLayout(m_loadingPage);
    loadingLayout->addWidget(new Spinner(m_loadingPage), 0, Qt::AlignCenter);
    m_pages->addWidget(m_loadingPage);

    // While loading, the sheet is exactly the spinner's frame.
    setFixedSize(loadingSize);
    // Connected before the view can be shown: when the service is already gone, loadTable ends
    // inside showEvent and emits at once.
    connect(m_viewModel, &TableResultViewModel::loadingChanged, this, &TableResultView::loadingChanged);
}

void TableResultView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_viewModel->loadTable();
}

void TableResultView::loadingChanged()
{
    if (m_viewModel->loading() != TableResultViewModel::LoadingStatus::done)
        return;
    const auto close = [this] {
        if (m_onClose)
            m_onClose();
    };
    // Tests whether a message is present, not its text, so an empty message still leads to the
    // failure page.
    if (const auto &error = m_viewModel->errorMessage()) {
        auto *failure = new PlaceholderView(QStringLiteral("exclamationmark.triangle.fill"),
                                            TableResultTexts::failureTitle, *error, failureIconSize,
                                            QWIDGETSIZE_MAX, m_pages);
        failure->setObjectName(QStringLiteral("table-result-failure"));
        auto *button = new QPushButton(ResultsTexts::close);
        button->setObjectName(QStringLiteral("table-result-failure-close"));
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, close);
        failure->setFooter(button);
        m_pages->addWidget(failure);
        m_pages->setCurrentWidget(failure);
    } else {
        ResultsView::Options options;
        options.mode = ResultsViewMode::sheet;
        options.title = m_viewModel->tableName() + TableResultTexts::titleSeparator;
        options.showErrorTab = false;
        options.onClose = close;
        m_resultsView = new ResultsView(m_viewModel->queryResultModel(), std::move(options), m_pages);
        m_pages->addWidget(m_resultsView);
        m_pages->setCurrentWidget(m_resultsView);
    }
    // Removing the page from the stack does not delete it. The pointer is cleared before
    // updateGeometry, so the layout then asks for the ideal size.
    m_pages->removeWidget(m_loadingPage);
    m_loadingPage->deleteLater();
    m_loadingPage = nullptr;
    // setFixedSize bound both limits to 400 by 200; both have to be lifted before the window can
    // grow.
    setMinimumSize(minimumContentSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    updateGeometry();
    QWidget *sheet = window();
    // Grows each dimension separately and never shrinks: 400 by 200 becomes 1024 by 680, while
    // 1200 by 600 becomes 1200 by 680.
    sheet->resize(sheet->size().expandedTo(idealContentSize));
    // The sheet grew from the spinner's frame: centre it again over its
    // window (or its screen), within the screen.
    const QScreen *screen = sheet->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame(QPoint(), sheet->size());
    QWidget *owner = sheet->parentWidget();
    frame.moveCenter(owner ? owner->window()->geometry().center() : available.center());
    // With a screen spanning 0 to 1919 and a width of 1024, left stays within 0 to 895. On a
    // screen ending at 999 the upper bound would be -25; std::max raises it to 0, since std::clamp
    // needs ordered bounds.
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height())));
    sheet->move(frame.topLeft());
}

QSize TableResultView::sizeHint() const
{
    return m_loadingPage ? loadingSize : idealContentSize;
}
