#pragma once

#include <QWidget>

#include <memory>

class Database;
class DatabaseFormViewModel;
class DatabaseServiceRegistry;
class QLabel;
class QLineEdit;
class QPushButton;

// The sheet that edits a connection's name and settings. "Update database
// connection" first brings the open service of this window to the new
// settings; when the service refuses (a transaction is open) the form says
// why and nothing changes. Otherwise the database gets a new context (same
// file, id, file mode and journal mode), "DatabaseContextChanged" is posted
// for this window's registry and then "ProjectDidChange", and
// `dismissRequested` asks the host to close the sheet. Cancel changes
// nothing. GUI thread.
class DatabaseEditFormView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int nameFieldWidth = 400;
    static constexpr int settingsMinimumWidth = 560;

    DatabaseEditFormView(std::shared_ptr<Database> database, std::weak_ptr<DatabaseServiceRegistry> registry,
                         QWidget *parent = nullptr);
    ~DatabaseEditFormView() override;

    [[nodiscard]] DatabaseFormViewModel &viewModel() const noexcept { return *m_viewModel; }
    // The reason the last update was refused; empty when there is none.
    [[nodiscard]] QString errorMessage() const;

    void update();

signals:
    void dismissRequested();

private:
    void updateSubmit();

    std::weak_ptr<Database> m_database;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    DatabaseFormViewModel *m_viewModel;
    QLineEdit *m_name;
    QLabel *m_error;
    QPushButton *m_submit;
    bool m_updating = false;
};
