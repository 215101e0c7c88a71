#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

// What the user answers when a window with unsaved changes is to close.
enum class UnsavedChangesChoice { save, discard, cancel };
// How to end the transactions still open when their window is to close.
enum class OpenTransactionChoice { commit, rollback, cancel };

// The panels and alerts through which the document controller and the menus
// ask the user something. Each is a function so that tests put answers in
// their place; `standard()` gives the modal dialogs of the running program.
// Every function runs on the GUI thread; `parent` may be null.
struct DocumentPrompts
{
    // A project package to open, or nothing when cancelled.
    std::function<std::optional<QUrl>(QWidget *parent)> chooseProjectFile;
    // The files picked in an open panel for any file; empty when cancelled.
    std::function<QList<QUrl>(QWidget *parent)> chooseDatabaseFiles;
    // Where to save a package, proposed under `suggestedName`; nothing when
    // cancelled.
    std::function<std::optional<QUrl>(QWidget *parent, const QString &suggestedName)> chooseSaveLocation;
    // Whether to save the changes of the document named `documentName`.
    std::function<UnsavedChangesChoice(QWidget *parent, const QString &documentName)> askToSaveChanges;
    // Whether to commit or roll back the open transactions of the databases
    // named, or to keep the window; window-modal over `parent`.
    std::function<OpenTransactionChoice(QWidget *parent, const QStringList &databaseNames)> askToEndTransactions;
    // A message with one default button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> showAlert;
    // A window-modal question with one destructive button; returns at once
    // and runs `onConfirm` only when that button is chosen.
    std::function<void(QWidget *parent, const QString &title, const QString &actionText,
                       std::function<void()> onConfirm)>
        confirmDestructive;

    [[nodiscard]] static DocumentPrompts standard();
};
