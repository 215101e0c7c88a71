/*
 * Builds the import sheet's widgets once, then shows, hides and fills them from the view model's
 * state. Whether the sheet is the import form or a bare notice is settled in the constructor, by
 * whether a database is selected at that moment. In the form, button clicks change the view model,
 * its four change signals lead to refresh(), and refresh() derives the display from what the model
 * then holds. A run starts only after confirm() has put up a message box and its execute button
 * was clicked. Show and hide events tell the model whether an outcome can still be presented here.
 */
#include "ImportView.h"

#include "ImportTexts.h"
#include "ImportViewModel.h"

#include "project/CurrentDatabase.h"
#include "project/FormatDuration.h"
#include "widgets/ElidedLabel.h"
#include "widgets/FilePathView.h"
#include "widgets/PlaceholderView.h"
#include "widgets/SymbolIcon.h"
#include "project/LastUsedFolder.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int placeholderIconSize = 70;
constexpr int placeholderPadding = 40;
constexpr int symbolSize = 24;
constexpr int blockSpacing = 8;
constexpr int outcomeSpacing = 20;

// The pixmap is taken from the icon once, so a label does not follow later icon changes. Top
// alignment keeps the symbol level with the first line when the text beside it wraps.
QLabel *symbolLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(symbolIcon(name).pixmap(symbolSize, symbolSize));
    label->setAlignment(Qt::AlignTop);
    return label;
}

QFont monospacedBodyFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// The default file chooser. A cancelled dialog yields an empty list, which chooseFiles() turns
// down because it wants exactly one URL, so the sheet stays as it was.
QList<QUrl> openSqlFile(QWidget *parent)
{
    const QUrl url = QFileDialog::getOpenFileUrl(parent, QString(),
                                                 QUrl::fromLocalFile(LastUsedFolder::folder(QStringLiteral("sql"))),
                                                 ImportTexts::fileDialogFilter);
    if (url.isEmpty())
        return {};
    // Cancelling has already returned above and so leaves the remembered folder alone. The folder
    // is kept even if the view model then rejects the URL.
    LastUsedFolder::remember(QStringLiteral("sql"), url.toLocalFile());
    return {url};
}

} // namespace

// The view model is a child of the view and is destroyed with it. `dismiss` may be empty: the
// buttons test it before calling.
ImportView::ImportView(CurrentDatabase &currentDatabase, std::weak_ptr<DatabaseServiceRegistry> registry,
                       std::function<void()> dismiss, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new ImportViewModel(currentDatabase, std::move(registry), this))
    , m_dismiss(std::move(dismiss))
    , m_chooseFile(&openSqlFile)
{
    setObjectName(QStringLiteral("import-view"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // On this path the form's widgets stay null. refresh() dereferences them unchecked, so it must
    // be neither connected nor called here; selecting a database later does not turn the notice
    // into the form.
    if (!m_viewModel->activeDatabase()) {
        layout->addWidget(buildNoDatabase());
        return;
    }
    layout->addWidget(buildImport());
    // A fixed size keeps the sheet from jumping as refresh() shows and hides blocks of different
    // heights.
    setFixedSize(sheetSize);
    connect(m_viewModel, &ImportViewModel::fileChanged, this, &ImportView::refresh);
    connect(m_viewModel, &ImportViewModel::importInProgressChanged, this, &ImportView::refresh);
    connect(m_viewModel, &ImportViewModel::outcomeChanged, this, &ImportView::refresh);
    connect(m_viewModel, &ImportViewModel::presentingConfirmChanged, this, &ImportView::refresh);
    // Nothing has been signalled yet, so the first state has to be applied by hand; otherwise the
    // outcome blocks and all the buttons would show at once.
    refresh();
}

// The box deletes itself after closing and the QPointer then reads null, so callers should ask
// again rather than keep the pointer.
QMessageBox *ImportView::confirmation() const noexcept
{
    return m_confirmation;
}

void ImportView::setWarningBar(WarningBar *bar)
{
    m_viewModel->setWarningBar(bar);
}

// Builds the notice with its own Close button. It shares the object name "import-close" with the
// form's button, but only one of the two builders runs for a given view.
QWidget *ImportView::buildNoDatabase()
{
    auto *placeholder = new PlaceholderView(QStringLiteral("exclamationmark.triangle.fill"),
                                            ImportTexts::noDatabaseTitle, ImportTexts::noDatabaseSubtitle,
                                            placeholderIconSize, QWIDGETSIZE_MAX, this);
    placeholder->setObjectName(QStringLiteral("import-no-database"));
    placeholder->setContentsMargins(placeholderPadding, placeholderPadding, placeholderPadding, placeholderPadding);
    // The notice is a sheet too: it needs a way out besides Escape.
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->addWidget(placeholder, 1);
    auto *close = new QPushButton(ImportTexts::close, content);
    close->setObjectName(QStringLiteral("import-close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_dismiss)
            m_dismiss();
    });
    column->addWidget(close, 0, Qt::AlignRight);
    return content;
}

// Creates every block and button of the form, including those that exclude each other; refresh()
// picks which are seen. A database must be selected, because the heading dereferences it without a
// check.
QWidget *ImportView::buildImport()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);

    // Heading: hovering the database's name shows its file's path.
    auto *heading = new QHBoxLayout;
    heading->addWidget(symbolLabel(QStringLiteral("doc"), content));
    // The name is read once, so the heading keeps naming the database that was selected when the
    // sheet was built.
    m_heading = new QLabel(ImportTexts::headingPrefix + m_viewModel->activeDatabase()->databaseContext()->name(),
                           content);
    m_heading->setObjectName(QStringLiteral("import-heading"));
    QFont titleFont = m_heading->font();
    // Scales from the platform's own size: a 12 point font becomes 18 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    m_heading->setFont(titleFont);
    // A QLabel has no hover signal, so eventFilter() watches for the pointer entering and leaving.
    m_heading->installEventFilter(this);
    heading->addWidget(m_heading, 1);
    column->addLayout(heading);

    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    m_hint = new QLabel(ImportTexts::hint, content);
    m_hint->setObjectName(QStringLiteral("import-hint"));
    // The hint marks the file extension with backticks and separates its paragraphs with a blank
    // line, both of which need Markdown to render properly.
    m_hint->setTextFormat(Qt::MarkdownText);
    m_hint->setWordWrap(true);
    m_hint->setContentsMargins(0, blockSpacing, 0, blockSpacing);
    column->addWidget(m_hint);

    m_fileBlock = new QWidget(content);
    auto *fileColumn = new QVBoxLayout(m_fileBlock);
    fileColumn->setContentsMargins(0, blockSpacing, 0, 0);
    fileColumn->setSpacing(0);
    auto *fileLabel = new QLabel(ImportTexts::fileToImport, m_fileBlock);
    fileLabel->setContentsMargins(0, 0, 0, 4);
    fileColumn->addWidget(fileLabel);
    m_filePath = new ElidedLabel(QString(), m_fileBlock);
    m_filePath->setObjectName(QStringLiteral("import-file-path"));
    // Eliding in the middle keeps both the start of the path and the file name readable when the
    // path is too wide.
    m_filePath->setElideMode(Qt::ElideMiddle);
    m_filePath->setFont(monospacedBodyFont());
    fileColumn->addWidget(m_filePath);
    column->addWidget(m_fileBlock);

    // The error: its text verbatim and what it meant for the database, in an
    // orange frame.
    m_errorBlock = new QFrame(content);
    // The style sheet below selects by this name, so the two must change together. Selecting plain
    // QFrame would also put a border around the labels inside, since QLabel is itself a QFrame.
    m_errorBlock->setObjectName(QStringLiteral("import-error"));
    m_errorBlock->setStyleSheet(
        QStringLiteral("QFrame#import-error { border: 1px solid orange; border-radius: 5px; }"));
    auto *errorRow = new QHBoxLayout(m_errorBlock);
    errorRow->setContentsMargins(10, 10, 16, 10);
    errorRow->addWidget(symbolLabel(QStringLiteral("exclamationmark.triangle"), m_errorBlock), 0, Qt::AlignTop);
    auto *errorColumn = new QVBoxLayout;
    m_errorText = new QLabel(m_errorBlock);
    m_errorText->setObjectName(QStringLiteral("import-error-text"));
    // Error text can quote SQL containing characters such as < and >, which the label's automatic
    // format detection could take for rich text.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_errorText->setFont(monospacedBodyFont());
    errorColumn->addWidget(m_errorText);
    m_errorSentence = new QLabel(m_errorBlock);
    m_errorSentence->setObjectName(QStringLiteral("import-error-sentence"));
    m_errorSentence->setWordWrap(true);
    m_errorSentence->setContentsMargins(0, 4, 0, 4);
    errorColumn->addWidget(m_errorSentence);
    errorRow->addLayout(errorColumn, 1);
    // This gap belongs to the column and stays when the error block is hidden. The success block
    // keeps its gap in its own margins, so that one disappears with it.
    column->addSpacing(outcomeSpacing);
    column->addWidget(m_errorBlock);

    m_successBlock = new QWidget(content);
    m_successBlock->setObjectName(QStringLiteral("import-success"));
    auto *successColumn = new QVBoxLayout(m_successBlock);
    successColumn->setContentsMargins(0, outcomeSpacing, 0, 0);
    successColumn->setSpacing(0);
    auto *succeeded = new QLabel(ImportTexts::succeeded, m_successBlock);
    succeeded->setObjectName(QStringLiteral("import-success-text"));
    succeeded->setContentsMargins(0, 0, 0, blockSpacing);
    successColumn->addWidget(succeeded);
    m_duration = new QLabel(m_successBlock);
    m_duration->setObjectName(QStringLiteral("import-success-duration"));
    successColumn->addWidget(m_duration);
    column->addWidget(m_successBlock);

    // Takes up the space that hidden blocks leave, which holds the progress bar and the buttons at
    // the bottom edge.
    column->addStretch(1);

    m_progress = new QProgressBar(content);
    m_progress->setObjectName(QStringLiteral("import-progress"));
    // An empty range makes the bar a busy indicator; the view model reports only that a run is
    // under way, not how far it is.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    column->addWidget(m_progress);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, content);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, a button in a dialog would become the one Return presses as soon as it
        // gets the focus.
        b->setAutoDefault(false);
        return b;
    };
    m_cancel = button(ImportTexts::cancel, "import-cancel");
    m_openFile = button(ImportTexts::openFile, "import-open-file");
    m_openDifferentFile = button(ImportTexts::openDifferentFile, "import-open-different-file");
    m_close = button(ImportTexts::close, "import-close");
    m_execute = button(ImportTexts::execute, "import-execute");
    m_openFile->setDefault(true);
    m_openDifferentFile->setDefault(true);
    m_execute->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    // These four share the right-hand side. Their conditions in refresh() exclude each other, so
    // at most one of them is visible at a time.
    for (QPushButton *b : {m_openFile, m_openDifferentFile, m_close, m_execute})
        buttons->addWidget(b);
    column->addLayout(buttons);

    const auto dismiss = [this] {
        if (m_dismiss)
            m_dismiss();
    };
    connect(m_cancel, &QPushButton::clicked, this, dismiss);
    connect(m_close, &QPushButton::clicked, this, dismiss);
    connect(m_openFile, &QPushButton::clicked, this, &ImportView::selectFile);
    connect(m_openDifferentFile, &QPushButton::clicked, this, [this] {
        // Clearing comes first because Execute stays hidden while an error is set, even with a new
        // file chosen. If the dialog is then cancelled, the sheet is back at the hint with no
        // file.
        m_viewModel->clearFileAndError();
        selectFile();
    });
    connect(m_execute, &QPushButton::clicked, this, &ImportView::confirm);
    return content;
}

// Passes the chooser's answer on unjudged; the view model decides whether it is usable, and the
// display changes only through its fileChanged signal.
void ImportView::selectFile()
{
    if (m_chooseFile)
        m_viewModel->chooseFiles(m_chooseFile(this));
}

// Opens the confirmation without blocking: the method returns at once, and the answer arrives
// later through the two connections below.
void ImportView::confirm()
{
    // Set before the box opens, so that refresh() disables Execute and a second confirmation
    // cannot be started from it.
    m_viewModel->setPresentingConfirm(true);
    m_confirmation = new QMessageBox(QMessageBox::Warning, QString(), m_viewModel->confirmationTitle(),
                                     QMessageBox::Cancel, this);
    m_confirmation->setObjectName(QStringLiteral("import-confirmation"));
    m_confirmation->setAttribute(Qt::WA_DeleteOnClose);
    m_confirmation->setWindowModality(Qt::WindowModal);
    QPushButton *run = m_confirmation->addButton(ImportTexts::confirmButton, QMessageBox::DestructiveRole);
    run->setObjectName(QStringLiteral("import-confirm-execute"));
    // Return must not run the import: the safe answer is the default.
    m_confirmation->setDefaultButton(QMessageBox::Cancel);
    // The box finishes however it is closed, so the flag is also cleared after Cancel or Escape.
    // Whether this or runImport() comes first does not matter in the end: Execute stays disabled
    // while either the flag or the run is on.
    connect(m_confirmation, &QMessageBox::finished, this, [this] { m_viewModel->setPresentingConfirm(false); });
    connect(run, &QPushButton::clicked, this, [this] { m_viewModel->runImport(); });
    m_confirmation->open();
}

// Derives the whole display from the model, so it can run after any signal and as often as needed.
// With no file the buttons are Cancel and Open; with a file, Cancel and Execute; after a failure,
// Cancel and Open a different file; after a success, Close alone.
void ImportView::refresh()
{
    const bool hasFile = m_viewModel->file().has_value();
    const auto &error = m_viewModel->errorMessage();
    const bool succeeded = m_viewModel->success().has_value();
    m_hint->setVisible(!hasFile);
    m_fileBlock->setVisible(hasFile);
    // The path is shown percent-encoded, as in the confirmation's title: "/tmp/my file.sql" reads
    // "/tmp/my%20file.sql".
    if (hasFile)
        m_filePath->setText(m_viewModel->file()->path(QUrl::FullyEncoded));

    m_errorBlock->setVisible(error.has_value());
    if (error) {
        m_errorText->setText(*error);
        // The kind has a meaning only while there is an error, so it is read inside this branch.
        // There is no default case, which lets the compiler point out a kind added later.
        switch (m_viewModel->failureKind()) {
        case ImportViewModel::FailureKind::failed:
            m_errorSentence->setText(ImportTexts::importFailed);
            break;
        case ImportViewModel::FailureKind::refused:
            m_errorSentence->setText(ImportTexts::importRefused);
            break;
        case ImportViewModel::FailureKind::unread:
            m_errorSentence->setText(ImportTexts::fileNotRead);
            break;
        }
    }
    m_successBlock->setVisible(succeeded);
    if (succeeded)
        m_duration->setText(ImportTexts::durationPrefix + formatDuration(m_viewModel->success()->duration));

    m_progress->setVisible(m_viewModel->importInProgress());
    m_cancel->setVisible(!succeeded);
    m_openFile->setVisible(!hasFile);
    m_openDifferentFile->setVisible(hasFile && error.has_value());
    m_close->setVisible(hasFile && !error && succeeded);
    m_execute->setVisible(hasFile && !error && !succeeded);
    // Execute stays visible but disabled during a run and while the confirmation is open; it
    // disappears only once there is an outcome.
    m_execute->setEnabled(!m_viewModel->importInProgress() && !m_viewModel->isPresentingConfirm());
}

// Spontaneous events come from the window system, for instance when a minimised window is
// restored. They are ignored here just as in hideEvent(), so the two stay paired.
void ImportView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_viewModel->setOnScreen(true);
}

void ImportView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A closed sheet may live on until its deletion; its outcome goes to the
    // warning bar meanwhile. A minimised window hides nothing for good.
    if (!event->spontaneous())
        m_viewModel->setOnScreen(false);
    // The popover is a window of its own, so it is hidden here for spontaneous events too; the
    // heading may get no Leave event once the sheet is gone.
    showPathPopover(false);
}

// Only observes the heading: each event still goes to the base class, so the label handles it as
// usual.
bool ImportView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_heading) {
        if (event->type() == QEvent::Enter)
            showPathPopover(true);
        else if (event->type() == QEvent::Leave)
            showPathPopover(false);
    }
    return QWidget::eventFilter(watched, event);
}

// Creates the popover on first use and reuses it afterwards, so its path is the one found at the
// first hover. Hiding is harmless when none was ever created.
void ImportView::showPathPopover(bool show)
{
    if (!show) {
        if (m_pathPopover)
            m_pathPopover->hide();
        return;
    }
    const auto database = m_viewModel->activeDatabase();
    // The database is looked up anew and may be gone by now, unlike in buildImport(), so both it
    // and its URL are treated as optional.
    const auto url = database ? database->databaseContext()->fileURL() : std::nullopt;
    if (!m_pathPopover) {
        m_pathPopover = new QFrame(this, Qt::ToolTip);
        m_pathPopover->setObjectName(QStringLiteral("import-path-popover"));
        m_pathPopover->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_pathPopover);
        layout->setContentsMargins(blockSpacing, blockSpacing, blockSpacing, blockSpacing);
        if (url)
            layout->addWidget(new FilePathView(*url, m_pathPopover));
    }
    m_pathPopover->adjustSize();
    // A tooltip window is placed in screen coordinates, so the heading's lower left corner has to
    // be mapped to global ones.
    m_pathPopover->move(m_heading->mapToGlobal(QPoint(0, m_heading->height())));
    m_pathPopover->show();
}
