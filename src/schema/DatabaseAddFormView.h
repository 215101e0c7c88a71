#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DatabaseContext;
class DatabaseFormViewModel;
class DatabaseServiceRegistry;
class Project;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The sheet that adds a database connection to the project: an existing
// SQLite file, or a new one created here (and prepared as a database by the
// service before it is added), with a name and the connection settings.
// "Add database connection" appends the new Database, with a new id, and
// calls `onSave`; a failed preparation shows its reason, drops the service
// it made and adds nothing. `dismissRequested` asks the host to close the
// sheet (Cancel, or after adding). GUI thread.
class DatabaseAddFormView : public QWidget
{
    Q_OBJECT

public:
    enum class FormCreationMode { newFile = 0, open = 1 };

    // The file panels; each answers the chosen file, or nothing when the
    // user cancelled. Empty members use the standard dialogs.
    struct FilePanels
    {
        std::function<std::optional<QUrl>(QWidget *parent)> chooseExistingFile;
        std::function<std::optional<QUrl>(QWidget *parent)> chooseNewFileLocation;
    };

    static constexpr int nameFieldWidth = 400;
    static constexpr int fileRowWidth = 700;
    static constexpr int settingsMinimumWidth = 560;

    DatabaseAddFormView(std::shared_ptr<Project> project, std::weak_ptr<DatabaseServiceRegistry> registry,
                        std::optional<QUrl> fileToOpen, std::function<void()> onSave = {}, FilePanels panels = {},
                        QWidget *parent = nullptr);
    ~DatabaseAddFormView() override;

    [[nodiscard]] DatabaseFormViewModel &viewModel() const noexcept { return *m_viewModel; }
    [[nodiscard]] FormCreationMode creationMode() const noexcept { return m_creationMode; }
    void setCreationMode(FormCreationMode mode);
    [[nodiscard]] const std::optional<QString> &errorMessage() const noexcept { return m_errorMessage; }

    // The actions of the form's buttons.
    void selectExistingFile();
    // Opens the save panel once the event loop turns.
    void createNewFile();
    void clearSelectedFile();
    void save();

    // The standard panels.
    [[nodiscard]] static std::optional<QUrl> runOpenPanel(QWidget *parent);
    [[nodiscard]] static std::optional<QUrl> runSavePanel(QWidget *parent);

signals:
    void dismissRequested();

private:
    void applyFileToOpen(const std::optional<QUrl> &fileToOpen);
    void createNewFileNow();
    void setErrorMessage(std::optional<QString> message);
    void finishSave(const std::shared_ptr<DatabaseContext> &context);
    void updateFileRow();
    void updateSubmit();

    std::shared_ptr<Project> m_project;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    std::function<void()> m_onSave;
    FilePanels m_panels;
    DatabaseFormViewModel *m_viewModel;
    FormCreationMode m_creationMode = FormCreationMode::open;
    std::optional<QString> m_errorMessage;
    bool m_saving = false;

    QLineEdit *m_name;
    QLabel *m_noFile;
    QStackedWidget *m_fileRow;
    QLabel *m_path;
    QButtonGroup *m_modes;
    QStackedWidget *m_fileButtons;
    QWidget *m_errorRow;
    QLabel *m_error;
    QPushButton *m_submit;
};
