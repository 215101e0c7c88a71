/*
 * Builds the export panel and connects it to a BlobExportViewModel, which holds the choice and
 * does the saving. A new entry in the combo box goes to the view model, and its change signal
 * comes back to showSelection(). A click on the button runs chooseFile(), which asks beginExport()
 * for leave before it opens a file dialog; the chosen path then goes to saveTo(). The result
 * returns as messageChanged and is shown by showMessage() in an alert.
 */
#include "BlobExportView.h"
#include "project/LastUsedFolder.h"
#include "widgets/MessageBoxWidth.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int descriptionWidth = 300;
constexpr int descriptionHeight = 60;
constexpr int buttonWidth = 100;

// Offers the filter for the current choice first and "All files" last. The patterns come from the
// MIME database where it knows the content type: image/png gives "<label> (*.png)". An unknown
// type, one without patterns or the catch-all application/octet-stream falls back to the suffix of
// the default file name, so "blob.bin" gives "<label> (*.bin)". With no suffix either, "All files"
// stands alone.
QStringList nameFilters(const BlobExportViewModel &model)
{
    const QString allFiles = QFileDialog::tr("All files (*)");
    const QString suffix = QFileInfo(model.defaultFileName()).suffix();
    const QMimeType type = QMimeDatabase().mimeTypeForName(model.contentType());
    const QString label = model.exportSelection() == BlobExportViewModel::ExportSelection::sql
                              ? BlobExportViewModel::sqlScriptLabel()
                              : model.rawFileFormat().label;
    QString own;
    if (type.isValid() && !type.globPatterns().isEmpty() && !type.isDefault())
        own = QStringLiteral("%1 (%2)").arg(label, type.globPatterns().join(QLatin1Char(' ')));
    else if (!suffix.isEmpty())
        own = QStringLiteral("%1 (*.%2)").arg(label, suffix);
    return own.isEmpty() ? QStringList{allFiles} : QStringList{own, allFiles};
}

} // namespace

BlobExportView::BlobExportView(QByteArray data, std::optional<MimeType> mime, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new BlobExportViewModel(std::move(data), std::move(mime), this))
    , m_choice(new QComboBox)
    , m_description(new QLabel)
    , m_exportButton(new QPushButton(tr("Export…")))
{
    setObjectName(QStringLiteral("blob-export-view"));
    auto *stack = new QVBoxLayout(this);

    auto *title = new QLabel(tr("Export Blob"));
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    stack->addWidget(title, 0, Qt::AlignHCenter);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_choice->setObjectName(QStringLiteral("blob-export-choice"));
    // The enum value is stored as a plain int because showSelection() looks it up with findData()
    // as an int, and the slot below casts it back. Both sides must keep the same type.
    m_choice->addItem(m_viewModel->rawFileFormat().label, QVariant::fromValue(int(BlobExportViewModel::ExportSelection::binary)));
    m_choice->addItem(BlobExportViewModel::sqlScriptLabel(), QVariant::fromValue(int(BlobExportViewModel::ExportSelection::sql)));
    form->addRow(tr("Save blob as: "), m_choice);

    auto *row = new QHBoxLayout;
    m_description->setObjectName(QStringLiteral("blob-export-description"));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_description->setFixedSize(descriptionWidth, descriptionHeight);
    QFont callout = m_description->font();
    callout.setPointSizeF(callout.pointSizeF() * 0.9);
    m_description->setFont(callout);
    row->addWidget(m_description);
    row->addStretch();
    m_exportButton->setObjectName(QStringLiteral("blob-export-button"));
    m_exportButton->setDefault(true);
    m_exportButton->setFixedWidth(buttonWidth);
    row->addWidget(m_exportButton);
    form->addRow(row);
    stack->addLayout(form);
    stack->addStretch();

    // Connected after the entries are added: the first addItem() moves the current index from -1
    // to 0, which would otherwise already reach the view model.
    connect(m_choice, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_viewModel->setExportSelection(BlobExportViewModel::ExportSelection(m_choice->itemData(index).toInt()));
    });
    connect(m_viewModel, &BlobExportViewModel::exportSelectionChanged, this, &BlobExportView::showSelection);
    connect(m_viewModel, &BlobExportViewModel::messageChanged, this, &BlobExportView::showMessage);
    // The signal's flag goes straight to setDisabled(): true when a save starts turns the button
    // off, false at its end turns it on again.
    connect(m_viewModel, &BlobExportViewModel::savingChanged, m_exportButton, &QWidget::setDisabled);
    connect(m_exportButton, &QPushButton::clicked, this, &BlobExportView::chooseFile);
    // No change signal has been sent yet, so the description of the initial choice has to be
    // filled in here.
    showSelection();
}

// Setting the index can fire currentIndexChanged and call setExportSelection() again, but with the
// value it already has, so the view model returns early and the round trip ends.
void BlobExportView::showSelection()
{
    m_description->setText(m_viewModel->description());
    m_choice->setCurrentIndex(m_choice->findData(int(m_viewModel->exportSelection())));
}

void BlobExportView::chooseFile()
{
    // A refusal has already set an error message, which showMessage() displays, so there is
    // nothing more to report here.
    if (!m_viewModel->beginExport())
        return;
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
    // Cancelling emits no fileSelected, and then nothing is remembered or saved.
    auto *dialog = new QFileDialog(window());
    dialog->setObjectName(QStringLiteral("blob-export-file-dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(nameFilters(*m_viewModel));
    // The folder is set before the file name, so that a bare name is taken as lying in that
    // folder.
    dialog->setDirectory(LastUsedFolder::folder(QStringLiteral("blob")));
    dialog->selectFile(m_viewModel->defaultFileName());
    dialog->setWindowModality(Qt::WindowModal);
    // Slots run in the order they were connected: the folder is remembered before saveTo() starts,
    // whether or not the save succeeds.
    connect(dialog, &QFileDialog::fileSelected, this,
            [](const QString &path) { LastUsedFolder::remember(QStringLiteral("blob"), path); });
    connect(dialog, &QFileDialog::fileSelected, m_viewModel, &BlobExportViewModel::saveTo);
    dialog->open();
}

void BlobExportView::showMessage()
{
    // messageChanged is also sent when dismissMessage() clears the message. Without this return,
    // closing one alert would go on to read an empty optional.
    const std::optional<Message> &message = m_viewModel->message();
    if (!message)
        return;
    auto *alert = new QMessageBox(window());
    alert->setObjectName(QStringLiteral("blob-export-alert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(message->type == Message::MessageType::error ? QMessageBox::Warning : QMessageBox::Information);
    // macOS shows no window title on a message box, so the same words are set as the text too.
    alert->setWindowTitle(tr("Export as file"));
    alert->setText(tr("Export as file"));
    alert->setInformativeText(message->content);
    // The content can hold a file path or a system error text, which must not be interpreted as
    // rich text.
    alert->setTextFormat(Qt::PlainText);
    alert->addButton(tr("OK"), QMessageBox::AcceptRole);
    alert->setWindowModality(Qt::WindowModal);
    connect(alert, &QMessageBox::finished, m_viewModel, &BlobExportViewModel::dismissMessage);
    MessageBoxWidth::fitTitle(*alert);
    alert->open();
}
