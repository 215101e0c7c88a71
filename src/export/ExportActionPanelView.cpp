/*
 * Builds the export popup and keeps it in step with the view model. Choices in the form go into
 * m_options and at once into the settings; the buttons start or cancel runs on the view model,
 * whose signals lead back to refresh(), which picks the middle page and the buttons to show.
 * Showing the panel reads the result and the stored options anew and resets the view model. A file
 * export hides the panel before it asks for a name, and a clipboard export that succeeds closes it
 * after a delay.
 */
#include "ExportActionPanelView.h"

#include "ExportActions.h"
#include "ExportProgressTitleView.h"
#include "ExportProgressView.h"
#include "ExportSettings.h"
#include "ExportTexts.h"
#include "ExportViewModel.h"

#include "widgets/Divider.h"
#include "widgets/SymbolIcon.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Format = ExportOptions::FormatSelection;
using Delimiter = ExportOptions::CsvDelimiter;
using Strategy = ExportOptions::BlobFieldStrategy;

// A save dialog of the toolkit's own, so the prompt and the suggested name
// are ours on every desktop. Answers when the user closes it. The dialog
// asks before it names an existing file, so a file is only replaced once the
// user confirmed.
void defaultSaveDialog(QWidget *parent, const QString &suggestedName, std::function<void(std::optional<QUrl>)> done)
{
    auto *dialog = new QFileDialog(parent);
    // The dialog frees itself on closing, and both handlers below go with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setLabelText(QFileDialog::Accept, ExportTexts::savePrompt);
    dialog->selectFile(suggestedName);
    // `finished` also comes when a file was accepted. The shared flag keeps it from answering a
    // second time with nothing; it is on the heap because both handlers outlive this function.
    auto answered = std::make_shared<bool>(false);
    // Not `urlSelected`, which only a native dialog emits.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered](const QString &file) {
        *answered = true;
        done(QUrl::fromLocalFile(file));
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [done, answered](int) {
        if (!*answered)
            done(std::nullopt);
    });
    // Returns at once, without waiting for the user.
    dialog->open();
}

} // namespace

// A Qt::Popup window closes by itself when the user clicks outside it, so hideEvent() has to cope
// with a run still going.
ExportActionPanelView::ExportActionPanelView(ExportViewModel *viewModel, ResultSource result, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_viewModel(viewModel), m_result(std::move(result)), m_saveDialog(defaultSaveDialog)
{
    setObjectName(QStringLiteral("export-panel"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(420);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    m_title = new ExportProgressTitleView(this);
    column->addWidget(m_title);
    column->addWidget(divider(QFrame::HLine, this));
    column->addSpacing(4);

    // Three pages share this place: the form, the progress and an empty one for file exports.
    // refresh() alone chooses between them.
    m_middle = new QStackedWidget(this);
    m_form = buildForm();
    m_middle->addWidget(m_form);
    m_progress = new ExportProgressView(this);
    m_middle->addWidget(m_progress);
    m_empty = new QWidget(this);
    m_middle->addWidget(m_empty);
    column->addWidget(m_middle);

    column->addSpacing(4);
    column->addWidget(divider(QFrame::HLine, this));
    column->addSpacing(4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(ExportTexts::cancel, this);
    m_cancel->setObjectName(QStringLiteral("export-panel-cancel"));
    m_exportToFile = new QPushButton(symbolIcon(QStringLiteral("doc")), ExportTexts::exportToFile, this);
    m_exportToFile->setObjectName(QStringLiteral("export-to-file-btn"));
    m_copyToClipboard =
        new QPushButton(symbolIcon(QStringLiteral("clipboard")), ExportTexts::copyToClipboard, this);
    m_copyToClipboard->setObjectName(QStringLiteral("export-copy-to-clipboard-btn"));
    m_copyToClipboard->setDefault(true);
    for (QPushButton *button : {m_cancel, m_exportToFile, m_copyToClipboard})
        buttons->addWidget(button);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &ExportActionPanelView::cancelExport);
    connect(m_exportToFile, &QPushButton::clicked, this, &ExportActionPanelView::exportToFile);
    connect(m_copyToClipboard, &QPushButton::clicked, this, &ExportActionPanelView::copyToClipboard);
    // These three signals have one signature and need only a redraw. The change of state has its
    // own slot, which also plans the closing after a success.
    for (auto signal : {&ExportViewModel::exportProgressChanged, &ExportViewModel::messageChanged,
                        &ExportViewModel::showCancelButtonChanged})
        connect(m_viewModel, signal, this, &ExportActionPanelView::refresh);
    connect(m_viewModel, &ExportViewModel::viewStateChanged, this, &ExportActionPanelView::viewStateChanged);

    // Loaded here too, so that options() holds the stored choice before the panel is first shown.
    m_options = ExportSettings::loadOptions();
    showOptions();
    refresh();
}

QWidget *ExportActionPanelView::buildForm()
{
    auto *form = new QWidget(this);
    auto *layout = new QFormLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each title above its choices, so the choices have the panel's width.
    layout->setRowWrapPolicy(QFormLayout::WrapAllRows);

    auto *formats = new QWidget(form);
    auto *formatColumn = new QVBoxLayout(formats);
    formatColumn->setContentsMargins(0, 0, 0, 12);
    m_formats = new QButtonGroup(form);
    auto *csvRow = new QHBoxLayout;
    m_csv = new QRadioButton(ExportTexts::csv, formats);
    m_csv->setObjectName(QStringLiteral("export-format-csv"));
    m_delimiter = new QComboBox(formats);
    m_delimiter->setObjectName(QStringLiteral("export-csv-delimiter"));
    // The enum value travels as item data, and showOptions() searches by it, so the order of the
    // entries is free to change.
    m_delimiter->addItem(ExportTexts::commaDelimiter, int(Delimiter::comma));
    m_delimiter->addItem(ExportTexts::semicolonDelimiter, int(Delimiter::semicolon));
    m_delimiter->addItem(ExportTexts::tabDelimiter, int(Delimiter::tab));
    m_delimiter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    csvRow->addWidget(m_csv);
    csvRow->addWidget(m_delimiter);
    csvRow->addStretch(1);
    formatColumn->addLayout(csvRow);
    m_markdown = new QRadioButton(ExportTexts::markdown, formats);
    m_markdown->setObjectName(QStringLiteral("export-format-markdown"));
    formatColumn->addWidget(m_markdown);
    // The ids are the enum values themselves; chooseOptions() casts the checked id straight back.
    m_formats->addButton(m_csv, int(Format::csv));
    m_formats->addButton(m_markdown, int(Format::markdown));
    layout->addRow(ExportTexts::saveAs, formats);

    auto *blobs = new QWidget(form);
    auto *blobColumn = new QVBoxLayout(blobs);
    blobColumn->setContentsMargins(0, 0, 0, 0);
    m_blobs = new QButtonGroup(form);
    // Holds pointers to the shared texts, so none is copied.
    const std::pair<Strategy, const QString *> strategies[] = {
        {Strategy::skip, &ExportTexts::skipBlobs},
        {Strategy::base64Encode, &ExportTexts::base64Blobs},
        {Strategy::sqliteBLobString, &ExportTexts::literalBlobs},
    };
    for (const auto &[strategy, text] : strategies) {
        auto *button = new QRadioButton(*text, blobs);
        button->setObjectName(QStringLiteral("export-blobs-") + ExportOptions::rawValue(strategy));
        m_blobs->addButton(button, int(strategy));
        blobColumn->addWidget(button);
    }
    auto *blobTitle = new QLabel(ExportTexts::blobHandlingRichText, form);
    blobTitle->setTextFormat(Qt::RichText);
    layout->addRow(blobTitle, blobs);

    // These signals come from the user's clicks and picks, not from setChecked() or
    // setCurrentIndex().
    connect(m_formats, &QButtonGroup::idClicked, this, &ExportActionPanelView::chooseOptions);
    connect(m_blobs, &QButtonGroup::idClicked, this, &ExportActionPanelView::chooseOptions);
    connect(m_delimiter, &QComboBox::activated, this, &ExportActionPanelView::chooseOptions);
    return form;
}

QString ExportActionPanelView::exportFileName(Format format)
{
    switch (format) {
    case Format::csv:
        return QStringLiteral("table-export.csv");
    case Format::markdown:
        return QStringLiteral("table-export.md");
    // The form has no button for this format, but stored options may still carry it.
    case Format::latex:
        return QStringLiteral("table-export.tex");
    }
    return QStringLiteral("table-export.csv");
}

void ExportActionPanelView::popup(QWidget *anchor)
{
    // The size must be settled first, as the position below is computed from width().
    adjustSize();
    // Centres the panel under the anchor: with an anchor 100 wide and a panel 420 wide, it starts
    // 50 - 210 = -160 from the anchor's left edge.
    QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2 - width() / 2, anchor->height()));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the panel on the screen sideways. The inner max() matters when the screen is
        // narrower than the panel: std::clamp needs an upper bound that is not below the lower
        // one.
        below.setX(std::clamp(below.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(below);
    // Kept so that exportToFile() can bring the panel back at the same place. The QPointer turns
    // null if the anchor is destroyed.
    m_anchor = anchor;
    show();
}

void ExportActionPanelView::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    const QueryResultSnapshot result = m_result();
    m_title->setResult(std::int64_t(result.rowCount()), result.resultSetMemorySize);
    // Must be set before refresh(), which holds it against clipboardLimit to enable the copy
    // button.
    m_resultSize = result.resultSetMemorySize;
    m_options = ExportSettings::loadOptions();
    showOptions();
    m_viewModel->reset();
    refresh();
}

// A file export has the empty page in the middle, not the progress, so hiding the panel leaves
// such a run alone.
void ExportActionPanelView::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Closing the panel over a running clipboard export stops it.
    if (showsProgress() && m_viewModel->isRunning())
        cancelExport();
}

void ExportActionPanelView::keyPressEvent(QKeyEvent *event)
{
    // A default button answers Enter by itself only inside a QDialog, and this is a QFrame, so the
    // key is passed on here. While a run hides the button, Enter goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_copyToClipboard->isVisible()
        && m_copyToClipboard->isEnabled()) {
        m_copyToClipboard->click();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ExportActionPanelView::showOptions()
{
    // Makes chooseOptions() return at once while the widgets are being set, so that a half-filled
    // form is never saved.
    m_showingOptions = true;
    // A stored format the form does not offer (latex) leaves both unchecked.
    m_formats->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, hence the two calls between the
    // switches.
    m_csv->setChecked(m_options.exportFormat == Format::csv);
    m_markdown->setChecked(m_options.exportFormat == Format::markdown);
    m_formats->setExclusive(true);
    m_delimiter->setCurrentIndex(m_delimiter->findData(int(m_options.csvDelimiter)));
    m_delimiter->setEnabled(m_options.exportFormat == Format::csv);
    // button() gives null for an id the group does not have; the choice shown then stays as it
    // was.
    if (QAbstractButton *button = m_blobs->button(int(m_options.blobFielStrategy)))
        button->setChecked(true);
    m_showingOptions = false;
}

void ExportActionPanelView::chooseOptions()
{
    if (m_showingOptions)
        return;
    // checkedId() is -1 when no button is checked. With latex stored, a click on a BLOB choice
    // therefore keeps latex instead of casting -1 to a format.
    if (const int format = m_formats->checkedId(); format >= 0)
        m_options.exportFormat = Format(format);
    m_options.csvDelimiter = Delimiter(m_delimiter->currentData().toInt());
    if (const int strategy = m_blobs->checkedId(); strategy >= 0)
        m_options.blobFielStrategy = Strategy(strategy);
    // The delimiter counts only for CSV. It is greyed out for Markdown, but its value is kept and
    // saved.
    m_delimiter->setEnabled(m_options.exportFormat == Format::csv);
    ExportSettings::saveOptions(m_options);
}

// Asks the stack and not the view model, so within refresh() it still tells which page was up
// before the change.
bool ExportActionPanelView::showsProgress() const
{
    return m_middle->currentWidget() == m_progress;
}

void ExportActionPanelView::refresh()
{
    using State = ExportViewModel::ViewState;
    const State state = m_viewModel->viewState();
    // Input shows the form and a file export the empty page; every other state, the finished ones
    // included, shows the progress.
    QWidget *middle = state == State::input ? m_form : state == State::exportingToFile ? m_empty : m_progress;
    // Has to be read before setCurrentWidget(), which would make it false for good. Should
    // cancelling lead back into refresh(), the page has already changed and the run is not
    // cancelled twice from here.
    const bool leavingProgress = showsProgress() && middle != m_progress;
    m_middle->setCurrentWidget(middle);
    m_progress->setState(m_viewModel->exportProgress(), m_viewModel->message());
    // The progress view going away stops the run it showed, if it still runs.
    if (leavingProgress && m_viewModel->isRunning())
        cancelExport();

    const bool cancelShown = m_viewModel->showCancelButton();
    m_cancel->setVisible(cancelShown);
    // The button can be visible without being usable: it takes clicks only while a clipboard
    // export is under way.
    m_cancel->setEnabled(state == State::exporting);
    const bool exportsShown = !cancelShown && state == State::input;
    m_exportToFile->setVisible(exportsShown);
    m_copyToClipboard->setVisible(exportsShown);
    m_exportToFile->setEnabled(state == State::input);
    // The limit itself still passes: 104,857,600 bytes may be copied, one byte more disables the
    // button. Export to a file has no such bound.
    m_copyToClipboard->setEnabled(state == State::input && m_resultSize <= clipboardLimit);
    // Pages and buttons have come or gone, so the popup takes its new size.
    adjustSize();
}

void ExportActionPanelView::viewStateChanged()
{
    // Runs for every state, before the early return; only a success goes on to plan the closing.
    refresh();
    if (m_viewModel->viewState() != ExportViewModel::ViewState::success)
        return;
    // Tied to this run: a later run keeps its panel.
    const std::uint64_t run = m_viewModel->currentRun();
    // With the panel as context object, the timer's call is dropped if the panel is destroyed
    // first.
    QTimer::singleShot(m_viewModel->closeDelay(), Qt::PreciseTimer, this, [this, run] {
        // If run 3 succeeded and run 4 began during the delay, the numbers differ and the panel
        // stays. The state is checked as well, since it may have left success without a new run.
        if (m_viewModel->currentRun() != run || m_viewModel->viewState() != ExportViewModel::ViewState::success)
            return;
        // Hidden first, so that whatever reset() makes refresh() draw is not seen.
        hide();
        m_viewModel->reset();
    });
}

void ExportActionPanelView::copyToClipboard()
{
    m_viewModel->reset();
    // The result is fetched at this moment, not taken from the last showing, and goes into the
    // action as its own snapshot.
    m_viewModel->startExport(ExportViewModel::ViewState::exporting, m_options,
                             ExportActions::clipboardExportAction(m_result()));
}

void ExportActionPanelView::exportToFile()
{
    const QString suggested = exportFileName(m_options.exportFormat);
    // The dialog belongs to the parent's window because the panel itself is about to be hidden.
    // Without a parent it has no owner.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The dialog takes the focus, which would close the panel anyway.
    hide();
    // The dialog may answer long after this function has returned, when the panel could be gone;
    // the answer is then ignored.
    QPointer<ExportActionPanelView> self(this);
    m_saveDialog(owner, suggested, [self](std::optional<QUrl> url) {
        if (!self)
            return;
        // Giving up and picking something that is not a local file are handled alike. If the
        // anchor has gone too, the panel stays hidden.
        if (!url || !url->isLocalFile()) {
            // Nothing starts; the panel comes back with its form.
            if (self->m_anchor)
                self->popup(self->m_anchor);
            return;
        }
        // Options and result are read when the answer comes, so the file gets what is current then
        // and not what was on screen when the dialog opened.
        self->m_viewModel->startExport(ExportViewModel::ViewState::exportingToFile, self->m_options,
                                       ExportActions::fileExportAction(self->m_result(), *url));
    });
}

// Shared by the Cancel button, hideEvent() and refresh(). It touches no widget: what changes on
// screen follows from the view model's signals.
void ExportActionPanelView::cancelExport()
{
    m_viewModel->cancelExport();
}
