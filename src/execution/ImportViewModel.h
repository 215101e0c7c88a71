#pragma once

#include "database_service/DatabaseID.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class CurrentDatabase;
class Database;
class DatabaseServiceRegistry;
class SQLOperationResult;
class WarningBar;

// The state of the sheet that imports a file of SQL statements into the
// window's selected database: the chosen file, a run under way, and its
// outcome (the failure's text or the time it took). A run reads the file
// and executes its whole text through the service as one script in one
// transaction, both off the GUI thread. When it ends, "SchemaMightHaveChanged"
// and then "DatabaseSizeMightHaveChanged" are posted for the database the
// run started on; only then is the outcome shown. When the view model is gone
// by then, or its sheet was closed, the outcome goes to the warning bar given
// to it, if that still exists. GUI thread.
class ImportViewModel : public QObject
{
    Q_OBJECT

public:
    struct ImportSuccess
    {
        std::chrono::nanoseconds duration{0};
    };
    // What the error block says under the error's text.
    enum class FailureKind {
        failed,  // the script ran and was rolled back
        refused, // the service refused the script before running any of it
        unread,  // the file could not be read
    };

    ImportViewModel(CurrentDatabase &currentDatabase, std::weak_ptr<DatabaseServiceRegistry> registry,
                    QObject *parent = nullptr);

    // The database to import into; null when none is selected.
    [[nodiscard]] std::shared_ptr<Database> activeDatabase() const;

    [[nodiscard]] const std::optional<QUrl> &file() const noexcept { return m_file; }
    // Takes what an open dialog handed back: exactly one local file that is
    // not the root of the file system; anything else changes nothing.
    // Answers whether the file was taken.
    bool chooseFiles(const QList<QUrl> &urls);
    // Drops the file and the error, ready for another file to be chosen.
    void clearFileAndError();

    [[nodiscard]] bool importInProgress() const noexcept { return m_importInProgress; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const noexcept { return m_errorMessage; }
    [[nodiscard]] FailureKind failureKind() const noexcept { return m_failureKind; }
    [[nodiscard]] const std::optional<ImportSuccess> &success() const noexcept { return m_success; }

    [[nodiscard]] bool isPresentingConfirm() const noexcept { return m_presentingConfirm; }
    void setPresentingConfirm(bool presenting);
    // The confirmation's title: it names the database file's path as the
    // URL holds it (percent-encoded).
    [[nodiscard]] QString confirmationTitle() const;

    // Where the outcome goes when, as the run ends, this view model is gone
    // or its sheet is no longer on screen.
    void setWarningBar(WarningBar *bar);
    // Whether the sheet showing this view model is on screen; true until told
    // otherwise.
    void setOnScreen(bool onScreen);

    // Runs the chosen file against the selected database. Nothing happens
    // without a file, a selected database or its service, or while a run is
    // under way.
    void runImport();

signals:
    void fileChanged();
    void importInProgressChanged();
    void outcomeChanged();
    void presentingConfirmChanged();

private:
    void setImportInProgress(bool inProgress);
    void showFailure(QString message, FailureKind kind);
    void showSuccess(std::chrono::nanoseconds duration);

    CurrentDatabase &m_currentDatabase;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    QPointer<WarningBar> m_warningBar;
    std::optional<QUrl> m_file;
    bool m_importInProgress = false;
    std::optional<QString> m_errorMessage;
    FailureKind m_failureKind = FailureKind::failed;
    std::optional<ImportSuccess> m_success;
    bool m_presentingConfirm = false;
    bool m_onScreen = true;
};
