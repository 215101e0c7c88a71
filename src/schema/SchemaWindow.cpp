/*
 * A top-level window that shows one table's schema and swaps its content as the view model's state
 * changes. The constructor sets up the scroll area, connects to stateChanged and starts the load;
 * stateChanged() then puts a spinner, the details or the failure text into the area through
 * setContent(). The window is deleted on close or at quit, and saves its frame on the way.
 */
#include "SchemaWindow.h"

#include "SchemaDetail.h"
#include "SchemaDetailViewModel.h"

#include "widgets/PlaceholderView.h"
#include "widgets/Spinner.h"
#include "widgets/SavedWindowFrame.h"
#include "widgets/WindowPlacement.h"
#include "widgets/CloseShortcuts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScrollArea>
#include <QVBoxLayout>

SchemaWindow::SchemaWindow(std::shared_ptr<DatabaseMetadataService> metadata, const QString &table,
                           OpenSchemaWindow openSchemaWindow)
    : QWidget(nullptr, Qt::Window)
    , m_viewModel(new SchemaDetailViewModel(std::move(metadata), table, this))
    , m_openSchemaWindow(std::move(openSchemaWindow))
    , m_scroll(new QScrollArea)
{
    setObjectName(QString::fromLatin1(frameAutosaveName));
    // The window deletes itself, so a pointer from open() must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(table);
    setAccessibleName(table);
    // Without a callback, links open further windows through open().
    if (!m_openSchemaWindow)
        m_openSchemaWindow = [](const std::shared_ptr<DatabaseMetadataService> &service, const QString &name) {
            SchemaWindow::open(service, name);
        };
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    setMinimumSize(minimumContentWidth + 40, minimumContentHeight + 40);
    restoreFrame();
    CloseShortcuts::install(*this);

    // Must come before load(), which changes the state before it returns: to loading, or to failed
    // when there is no metadata service.
    connect(m_viewModel, &SchemaDetailViewModel::stateChanged, this, &SchemaWindow::stateChanged);
    // A window still open at quit keeps its frame too; nothing else deletes
    // a parentless window.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // A closed window has already saved its frame in closeEvent().
        if (isVisible())
            saveFrame();
        deleteLater();
    });
    m_viewModel->load();
}

SchemaWindow::~SchemaWindow() = default;

SchemaWindow *SchemaWindow::open(const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table)
{
    auto *window = new SchemaWindow(metadata, table);
    centreOnScreen(*window);
    bringToFront(*window);
    return window;
}

void SchemaWindow::stateChanged()
{
    switch (m_viewModel->state()) {
    case SchemaDetailViewModel::State::idle:
        break;
    case SchemaDetailViewModel::State::loading: {
        auto *spinner = new Spinner;
        spinner->setObjectName(QStringLiteral("schema-loading"));
        auto *holder = new QWidget;
        auto *centred = new QVBoxLayout(holder);
        centred->addStretch(1);
        centred->addWidget(spinner, 0, Qt::AlignCenter);
        centred->addStretch(1);
        setContent(holder);
        break;
    }
    case SchemaDetailViewModel::State::loaded:
        // m_detail is assigned before setContent() runs, which would otherwise not recognise the
        // new content and leave the pointer null.
        setContent(m_detail = new SchemaDetail(*m_viewModel, m_openSchemaWindow));
        break;
    case SchemaDetailViewModel::State::failed:
        m_failure = new PlaceholderView(std::nullopt, m_viewModel->failureTitle(), m_viewModel->failureDetail(), 70,
                                        QWIDGETSIZE_MAX);
        m_failure->setObjectName(QStringLiteral("schema-failure"));
        setContent(m_failure);
        break;
    }
}

void SchemaWindow::setContent(QWidget *content)
{
    // Pointers to content that is about to be deleted are cleared first. The spinner's holder
    // matches neither, so a new load clears both.
    if (content != m_detail)
        m_detail = nullptr;
    if (content != m_failure)
        m_failure = nullptr;
    auto *padded = new QWidget;
    auto *layout = new QVBoxLayout(padded);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(content);
    // takeWidget() hands the old content over to be deleted here; the first time it returns null,
    // which delete accepts.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(padded);
}

void SchemaWindow::closeEvent(QCloseEvent *event)
{
    // Saved first, while the window still exists; WA_DeleteOnClose removes it after the close is
    // accepted.
    saveFrame();
    QWidget::closeEvent(event);
}

void SchemaWindow::saveFrame() const
{
    SavedWindowFrame::save(*this, QString::fromLatin1(frameAutosaveName));
}

void SchemaWindow::restoreFrame()
{
    // The key is the one saveFrame() uses and does not depend on the table, so windows of
    // different tables share a frame.
    SavedWindowFrame::restore(*this, QSize(defaultWidth, defaultHeight), QString::fromLatin1(frameAutosaveName));
}
