/*
 * Builds the form for adding a database and carries the input through to the project. Widgets
 * write to a shared view model, and its signals drive the name field, the file row and the submit
 * button. The file comes from a panel or the constructor, and saving turns the view model's values
 * into a context. In new-file mode with a live registry the service first prepares the file
 * asynchronously; otherwise the database is appended at once. While a preparation runs, m_saving
 * blocks a second save and disables the button.
 */
#include "DatabaseAddFormView.h"

#include "DatabaseConnectionSettings.h"
#include "DatabaseFormWidgets.h"
#include "DatabaseFormViewModel.h"

#include "database_service/DatabaseContext.h"
#include "database_service/DatabaseID.h"
#include "database_service/DatabaseService.h"
#include "database_service/DefaultDatabaseFileService.h"
#include "database_service/FailureDescription.h"
#include "project/Database.h"
#include "project/DatabaseServiceRegistry.h"
#include "project/GuardedFuture.h"
#include "project/Project.h"
#include "widgets/Divider.h"
#include "widgets/SymbolIcon.h"
#include "project/LastUsedFolder.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns a label without a parent; the layout it is added to hands it to the form. `side` is in
// device-independent pixels: 16 at a ratio of 2 asks for a pixmap of 32 by 32 device pixels.
QLabel *symbol(const QString &name, int side, QWidget *owner)
{
    auto *label = new QLabel;
    label->setPixmap(symbolIcon(name).pixmap(QSize(side, side), owner->devicePixelRatioF()));
    return label;
}

} // namespace

// The view model and the button group get this form as parent here, while the other widgets start
// without one and are adopted when the layouts and stacks they join are installed. The registry is
// held weakly, so the form does not keep it alive.
DatabaseAddFormView::DatabaseAddFormView(std::shared_ptr<Project> project,
                                         std::weak_ptr<DatabaseServiceRegistry> registry,
                                         std::optional<QUrl> fileToOpen, std::function<void()> onSave,
                                         FilePanels panels, QWidget *parent)
    : QWidget(parent)
    , m_project(std::move(project))
    , m_registry(std::move(registry))
    , m_onSave(std::move(onSave))
    , m_panels(std::move(panels))
    , m_viewModel(new DatabaseFormViewModel(DatabaseFormMode::add, this))
    , m_name(new QLineEdit)
    , m_noFile(new QLabel(tr("No file selected")))
    , m_fileRow(new QStackedWidget)
    , m_path(new QLabel)
    , m_modes(new QButtonGroup(this))
    , m_fileButtons(new QStackedWidget)
    , m_errorRow(new QWidget)
    , m_error(new QLabel)
    , m_submit(new QPushButton(tr("Add database connection")))
{
    setObjectName(QStringLiteral("database-add-form"));
    // An empty std::function throws when called, so missing panels are filled in before any button
    // can use them.
    if (!m_panels.chooseExistingFile)
        m_panels.chooseExistingFile = &DatabaseAddFormView::runOpenPanel;
    if (!m_panels.chooseNewFileLocation)
        m_panels.chooseNewFileLocation = &DatabaseAddFormView::runSavePanel;

    auto *header = DatabaseFormWidgets::header(tr("Add a SQLite database connection"),
                                               QStringLiteral("add-form-title"), this);

    DatabaseFormWidgets::setUpNameField(m_name, nameFieldWidth);
    m_noFile->setObjectName(QStringLiteral("no-file-selected"));
    m_noFile->setStyleSheet(QStringLiteral("color: #ff9500;"));
    auto *noFile = new QWidget;
    auto *noFileRow = new QHBoxLayout(noFile);
    noFileRow->setContentsMargins(0, 6, 0, 6);
    noFileRow->addWidget(symbol(QStringLiteral("doc"), fontMetrics().height(), this));
    noFileRow->addWidget(m_noFile);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name);
    nameRow->addSpacing(10);
    nameRow->addWidget(noFile);
    nameRow->addStretch(1);
    connect(m_viewModel, &DatabaseFormViewModel::selectedFileChanged, noFile,
            [this, noFile] { noFile->setVisible(!m_viewModel->selectedFile()); });

    // The file row: the chosen file, or the way to choose one.
    auto *selected = new QWidget;
    auto *selectedRow = new QHBoxLayout(selected);
    selectedRow->setContentsMargins(10, 0, 0, 0);
    auto *clear = new QPushButton(symbolIcon(QStringLiteral("xmark.circle")), QString());
    clear->setObjectName(QStringLiteral("clear-selected-file"));
    clear->setFlat(true);
    // Stops Return in the name field from pressing this button when the form sits in a dialog; the
    // other file buttons do the same.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &DatabaseAddFormView::clearSelectedFile);
    m_path->setObjectName(QStringLiteral("selected-file-path"));
    m_path->setFixedWidth(nameFieldWidth);
    m_path->setTextFormat(Qt::PlainText);
    selectedRow->addWidget(clear);
    selectedRow->addWidget(symbol(QStringLiteral("doc"), fontMetrics().height(), this));
    selectedRow->addWidget(m_path);
    selectedRow->addStretch(1);

    auto *choose = new QWidget;
    auto *chooseRow = new QHBoxLayout(choose);
    chooseRow->setContentsMargins(0, 0, 0, 0);
    auto *segments = new QWidget;
    segments->setFixedWidth(300);
    auto *segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    const struct {
        const char *objectName;
        QString text;
        FormCreationMode mode;
    } modes[] = {{"mode-open", tr("Open existing file"), FormCreationMode::open},
                 {"mode-new", tr("Create new file"), FormCreationMode::newFile}};
    for (const auto &mode : modes) {
        auto *segment = new QPushButton(mode.text);
        segment->setObjectName(QString::fromLatin1(mode.objectName));
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        m_modes->addButton(segment, int(mode.mode));
        segmentRow->addWidget(segment);
    }
    m_modes->setExclusive(true);
    // idClicked answers clicks, not setChecked, so the setChecked in setCreationMode does not call
    // back here.
    connect(m_modes, &QButtonGroup::idClicked, this,
            [this](int id) { setCreationMode(FormCreationMode(id)); });
    auto *selectExisting = new QPushButton(symbolIcon(QStringLiteral("doc")), tr("Select existing database file…"));
    selectExisting->setObjectName(QStringLiteral("select-existing-file"));
    selectExisting->setAutoDefault(false);
    connect(selectExisting, &QPushButton::clicked, this, &DatabaseAddFormView::selectExistingFile);
    auto *chooseLocation =
        new QPushButton(symbolIcon(QStringLiteral("folder")), tr("Choose a location for the new .sqlite file…"));
    chooseLocation->setObjectName(QStringLiteral("choose-new-file-location"));
    chooseLocation->setAutoDefault(false);
    connect(chooseLocation, &QPushButton::clicked, this, &DatabaseAddFormView::createNewFile);
    // The page order must match the enum values, because setCreationMode uses the mode as page
    // index: newFile is 0, open is 1.
    m_fileButtons->addWidget(chooseLocation); // FormCreationMode::newFile
    m_fileButtons->addWidget(selectExisting); // FormCreationMode::open
    m_fileButtons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    chooseRow->addWidget(segments);
    chooseRow->addSpacing(10);
    chooseRow->addWidget(m_fileButtons);
    chooseRow->addStretch(1);

    // updateFileRow relies on this order: page 0 offers the choice, page 1 shows the chosen file.
    // The mode segments are therefore out of the user's reach while a file is selected.
    m_fileRow->addWidget(choose);
    m_fileRow->addWidget(selected);
    m_fileRow->setFixedSize(fileRowWidth, 40);

    m_errorRow->setObjectName(QStringLiteral("form-error-row"));
    auto *errorRow = new QHBoxLayout(m_errorRow);
    DatabaseFormWidgets::setUpErrorLabel(m_error);
    errorRow->addWidget(symbol(QStringLiteral("exclamationmark.triangle.fill"), 32, this));
    errorRow->addWidget(m_error, 1);
    m_errorRow->hide();

    auto *settings = new DatabaseConnectionSettings(*m_viewModel);
    settings->setMinimumWidth(settingsMinimumWidth);

    auto *cancel = new QPushButton(tr("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &DatabaseAddFormView::dismissRequested);
    connect(m_submit, &QPushButton::clicked, this, &DatabaseAddFormView::save);
    auto *buttons = DatabaseFormWidgets::buttonRow(cancel, m_submit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addLayout(header);
    layout->addWidget(divider());
    layout->addLayout(nameRow);
    layout->addWidget(m_fileRow);
    layout->addWidget(m_errorRow);
    layout->addWidget(divider());
    layout->addWidget(settings);
    layout->addStretch(1);
    layout->addWidget(divider());
    layout->addLayout(buttons);

    // textEdited fires for typing but not for setText, so names set by the view model are not sent
    // back to it.
    connect(m_name, &QLineEdit::textEdited, m_viewModel, &DatabaseFormViewModel::setName);
    connect(m_viewModel, &DatabaseFormViewModel::nameChanged, this, [this] {
        // Skips equal text because setText would move the cursor to the end while the user types.
        if (m_name->text() != m_viewModel->name())
            m_name->setText(m_viewModel->name());
    });
    connect(m_viewModel, &DatabaseFormViewModel::selectedFileChanged, this, &DatabaseAddFormView::updateFileRow);
    connect(m_viewModel, &DatabaseFormViewModel::formIsValidChanged, this, &DatabaseAddFormView::updateSubmit);
    // Sets the widgets to their first state by direct calls rather than waiting for a signal.
    // applyFileToOpen comes last because its changes reach the widgets through the connections
    // made above.
    setCreationMode(FormCreationMode::open);
    updateFileRow();
    updateSubmit();
    noFile->setVisible(true);
    applyFileToOpen(fileToOpen);
}

DatabaseAddFormView::~DatabaseAddFormView() = default;

// Keeps the stored mode, the checked segment and the visible button page together. Both segments
// must already be in the group, or button() returns null.
void DatabaseAddFormView::setCreationMode(FormCreationMode mode)
{
    m_creationMode = mode;
    m_modes->button(int(mode))->setChecked(true);
    m_fileButtons->setCurrentIndex(int(mode));
}

void DatabaseAddFormView::applyFileToOpen(const std::optional<QUrl> &fileToOpen)
{
    // A file handed to the constructor is selected even when the check below fails, with the error
    // shown as well; selectExistingFile instead leaves the selection unchanged.
    m_viewModel->setSelectedFile(fileToOpen);
    if (!fileToOpen)
        return;
    setCreationMode(FormCreationMode::open);
    if (!DefaultDatabaseFileService::isValidSQLiteFile(*fileToOpen))
        setErrorMessage(DatabaseFormViewModel::notASQLiteFileMessage(*fileToOpen));
}

void DatabaseAddFormView::selectExistingFile()
{
    const std::optional<QUrl> url = m_panels.chooseExistingFile(this);
    if (!url || url->toString() == QStringLiteral("file:///") || !url->isLocalFile())
        return;
    if (DefaultDatabaseFileService::isValidSQLiteFile(*url)) {
        m_viewModel->setSelectedFile(url);
        setErrorMessage(std::nullopt);
    } else {
        setErrorMessage(DatabaseFormViewModel::notASQLiteFileMessage(*url));
    }
}

void DatabaseAddFormView::createNewFile()
{
    // A zero timer lets the current click handler return before the modal panel opens. With this
    // form as context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, &DatabaseAddFormView::createNewFileNow);
}

void DatabaseAddFormView::createNewFileNow()
{
    const std::optional<QUrl> url = m_panels.chooseNewFileLocation(this);
    if (!url || !url->isLocalFile())
        return;
    // An empty file, written whole or not at all; it replaces a file the
    // user agreed to replace.
    QSaveFile file(url->toLocalFile());
    if (!file.open(QIODevice::WriteOnly) || !file.commit())
        return;
    m_viewModel->setSelectedFile(url);
}

void DatabaseAddFormView::clearSelectedFile()
{
    // Clears the name only if it is still the file's own: "shop.sqlite" goes with shop.sqlite,
    // while a typed "Orders" stays. The comparison needs the file, so it comes before the
    // selection is dropped.
    if (const auto &file = m_viewModel->selectedFile(); file && m_viewModel->name() == file->fileName())
        m_viewModel->setName(QString());
    m_viewModel->setSelectedFile(std::nullopt);
}

void DatabaseAddFormView::save()
{
    const std::optional<QUrl> file = m_viewModel->selectedFile();
    // Checked here too because save is public and can be called without the button.
    if (m_saving || !m_viewModel->formIsValid() || !file)
        return;
    setErrorMessage(std::nullopt);
    auto context = std::make_shared<DatabaseContext>(*file, m_viewModel->name(), DatabaseID::create(),
                                                     m_viewModel->connectionConfig(), m_viewModel->databaseConfig(),
                                                     FileMode::requiresSecurityScope);
    const auto registry = m_registry.lock();
    // An existing file is not prepared and gets no service here; neither does a new one once the
    // registry is gone. Null leads straight to finishSave.
    const auto service = m_creationMode == FormCreationMode::newFile && registry ? registry->service(*context)
                                                                                  : nullptr;
    if (!service) {
        finishSave(context);
        return;
    }
    // The new file becomes a database on the service's worker; the form
    // waits for the answer without blocking.
    m_saving = true;
    updateSubmit();
    // The callback takes the future itself rather than a value, so a failed preparation is
    // rethrown by waitForFinished and handled here. The captured context stays alive until then.
    GuardedFuture(service->initNewDatabase()).then(this, [this, context](QFuture<void> prepared) {
        m_saving = false;
        try {
            prepared.waitForFinished();
        } catch (...) {
            setErrorMessage(describeFailure(std::current_exception()));
            // No service stays behind under an id that nothing refers to.
            if (const auto registryNow = m_registry.lock())
                registryNow->discard(context->id());
            // m_saving is already false, so a form that is still valid gets its button back for
            // another try.
            updateSubmit();
            return;
        }
        finishSave(context);
    });
}

void DatabaseAddFormView::finishSave(const std::shared_ptr<DatabaseContext> &context)
{
    // Appends before the callback runs, so onSave finds the database in the project; the dismissal
    // comes last, as the host may close the form in response.
    m_project->appendDatabase(std::make_shared<Database>(context));
    if (m_onSave)
        m_onSave();
    emit dismissRequested();
}

void DatabaseAddFormView::setErrorMessage(std::optional<QString> message)
{
    m_errorMessage = std::move(message);
    m_error->setText(m_errorMessage.value_or(QString()));
    // The row's visibility follows whether a message exists, not whether it has text.
    m_errorRow->setVisible(m_errorMessage.has_value());
}

void DatabaseAddFormView::updateFileRow()
{
    const auto &file = m_viewModel->selectedFile();
    m_fileRow->setCurrentIndex(file ? 1 : 0);
    const QString path = file ? file->path(QUrl::FullyEncoded) : QString();
    // The tooltip keeps the whole path, since the label cuts the middle out to fit its width,
    // fixed in the constructor.
    m_path->setToolTip(path);
    m_path->setText(m_path->fontMetrics().elidedText(path, Qt::ElideMiddle, m_path->width()));
}

// No signal reports m_saving, so save calls this itself after setting the flag.
void DatabaseAddFormView::updateSubmit()
{
    DatabaseFormWidgets::setSubmitEnabled(m_submit, m_viewModel->formIsValid() && !m_saving);
}

std::optional<QUrl> DatabaseAddFormView::runOpenPanel(QWidget *parent)
{
    QFileDialog panel(parent);
    panel.setFileMode(QFileDialog::ExistingFile);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    // No new folders from here.
    panel.setOption(QFileDialog::ReadOnly);
    panel.setDirectory(LastUsedFolder::folder(QStringLiteral("database")));
    if (panel.exec() != QDialog::Accepted || panel.selectedUrls().size() != 1)
        return std::nullopt;
    LastUsedFolder::remember(QStringLiteral("database"), panel.selectedUrls().first().toLocalFile());
    return panel.selectedUrls().first();
}

// In save mode Qt's dialog asks before replacing an existing file, which is the consent
// createNewFileNow relies on when it overwrites.
std::optional<QUrl> DatabaseAddFormView::runSavePanel(QWidget *parent)
{
    QFileDialog panel(parent, tr("A new SQLite database file will be created"));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setLabelText(QFileDialog::Accept, tr("Create sqlite database"));
    panel.setDirectory(LastUsedFolder::folder(QStringLiteral("database")));
    panel.selectFile(QStringLiteral("untitled.sqlite"));
    if (panel.exec() != QDialog::Accepted || panel.selectedUrls().isEmpty())
        return std::nullopt;
    LastUsedFolder::remember(QStringLiteral("database"), panel.selectedUrls().first().toLocalFile());
    return panel.selectedUrls().first();
}
