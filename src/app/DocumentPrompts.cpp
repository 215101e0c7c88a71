/*
 * Shows the dialogs that ask or tell the user something and turns their answers into plain values.
 * The file panels, the save-changes alert and the transaction alert live on the stack and block in
 * exec(), so each answer is read before its dialog is destroyed. Cancelling one of them gives an
 * empty result or the cancel value. The message alert and the destructive confirmation are heap
 * objects shown with open(), so they return at once and delete themselves when closed. standard()
 * bundles these functions for the callers.
 */
#include "DocumentPrompts.h"

#include "ProjectOpenPanel.h"
#include "widgets/MessageBoxWidth.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {

QString startDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::optional<QUrl> runProjectPanel(QWidget *parent)
{
    ProjectOpenPanel panel(parent, startDirectory());
    if (panel.exec() != QDialog::Accepted)
        return std::nullopt;
    return panel.chosenPackage();
}

QList<QUrl> runDatabasePanel(QWidget *parent)
{
    QFileDialog panel(parent, QObject::tr("Open SQLite Database File"), startDirectory());
    // Limits the choice to one existing file, so the returned list holds a single URL although its
    // type allows more. With no name filter set, files of any extension can be picked.
    panel.setFileMode(QFileDialog::ExistingFile);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    if (panel.exec() != QDialog::Accepted)
        return {};
    return panel.selectedUrls();
}

std::optional<QUrl> runSavePanel(QWidget *parent, const QString &suggestedName)
{
    QFileDialog panel(parent, QObject::tr("Save Project"), startDirectory());
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setNameFilter(QObject::tr("Pelorax projects (*.pelorax)"));
    // Added to a name typed without a suffix: "report" becomes "report.pelorax", while
    // "report.txt" keeps its own.
    panel.setDefaultSuffix(QStringLiteral("pelorax"));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.selectFile(suggestedName);
    // first() needs a non-empty list, so an accepted panel without a selection counts as
    // cancelled.
    if (panel.exec() != QDialog::Accepted || panel.selectedUrls().isEmpty())
        return std::nullopt;
    return panel.selectedUrls().first();
}

UnsavedChangesChoice runSaveChangesAlert(QWidget *parent, const QString &documentName)
{
    QMessageBox alert(parent);
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QObject::tr("Do you want to save the changes made to the document “%1”?").arg(documentName));
    alert.setInformativeText(QObject::tr("Your changes will be lost if you don’t save them."));
    alert.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // The button exists only once setStandardButtons has created it, so the relabelling has to
    // follow that call. Its role and its Discard result stay the same.
    alert.button(QMessageBox::Discard)->setText(QObject::tr("Don’t Save"));
    alert.setDefaultButton(QMessageBox::Save);
    switch (alert.exec()) {
    case QMessageBox::Save:
        return UnsavedChangesChoice::save;
    case QMessageBox::Discard:
        return UnsavedChangesChoice::discard;
    // Escape and the window's close button report Cancel, so they end here and nothing is saved or
    // discarded.
    default:
        return UnsavedChangesChoice::cancel;
    }
}

OpenTransactionChoice runOpenTransactionAlert(QWidget *parent, const QStringList &databaseNames)
{
    QMessageBox alert(parent);
    alert.setWindowModality(Qt::WindowModal);
    alert.setIcon(QMessageBox::Warning);
    // Database names go into the text, and plain text keeps a name containing markup from being
    // rendered as such.
    alert.setTextFormat(Qt::PlainText);
    // One name, a.db, is shown as “a.db”. For a.db and b.db the separator closes one quote and
    // opens the next, giving “a.db”, “b.db” between the outer pair.
    alert.setText(databaseNames.size() == 1
                      ? QObject::tr("The database “%1” has an open transaction.").arg(databaseNames.first())
                      : QObject::tr("The databases %1 have open transactions.")
                            .arg(QStringLiteral("“") + databaseNames.join(QStringLiteral("”, “")) +
                                 QStringLiteral("”")));
    alert.setInformativeText(QObject::tr("Closing the window ends the connection. Commit to keep the changes made "
                                         "since the transaction began, or roll them back."));
    QPushButton *commit = alert.addButton(QObject::tr("Commit"), QMessageBox::AcceptRole);
    QPushButton *rollback = alert.addButton(QObject::tr("Rollback"), QMessageBox::DestructiveRole);
    QPushButton *cancel = alert.addButton(QMessageBox::Cancel);
    // Enter and Escape both lead to Cancel, so ending a transaction takes a deliberate choice.
    alert.setDefaultButton(cancel);
    alert.setEscapeButton(cancel);
    alert.exec();
    // With custom buttons the result of exec() is not a standard button code, so the clicked
    // button is compared by pointer. Whatever is neither of the two counts as cancel.
    if (alert.clickedButton() == commit)
        return OpenTransactionChoice::commit;
    if (alert.clickedButton() == rollback)
        return OpenTransactionChoice::rollback;
    return OpenTransactionChoice::cancel;
}

// Modal to its window only, and without a nested event loop: the caller goes
// on, and other windows stay usable.
void runAlert(QWidget *parent, const QString &title, const QString &text)
{
    // On the heap because open() returns before the user answers. The parent is the top-level
    // window around the given widget.
    auto *alert = new QMessageBox(parent ? parent->window() : nullptr);
    alert->setObjectName(QStringLiteral("document-alert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    alert->setText(title);
    alert->setInformativeText(text);
    alert->setStandardButtons(QMessageBox::Ok);
    MessageBoxWidth::fitTitle(*alert);
    alert->open();
}

void openDestructiveConfirmation(QWidget *parent, const QString &title, const QString &actionText,
                                 std::function<void()> onConfirm)
{
    auto *question = new QMessageBox(parent);
    question->setObjectName(QStringLiteral("destructive-confirmation"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::WindowModal);
    question->setIcon(QMessageBox::Warning);
    question->setText(title);
    QPushButton *destructive = question->addButton(actionText, QMessageBox::DestructiveRole);
    question->addButton(QMessageBox::Cancel);
    question->setDefaultButton(QMessageBox::Cancel);
    // The handler holds its own copy of onConfirm, since this function has returned by the time
    // the user answers. Deletion on close is deferred to the event loop, so both pointers are
    // still valid here. An empty onConfirm is allowed and does nothing.
    QObject::connect(question, &QMessageBox::finished, question, [question, destructive, onConfirm] {
        if (question->clickedButton() == destructive && onConfirm)
            onConfirm();
    });
    question->open();
}

} // namespace

DocumentPrompts DocumentPrompts::standard()
{
    // Filled by position, so this order must match the order of the members in the struct.
    return {runProjectPanel,          runDatabasePanel, runSavePanel, runSaveChangesAlert,
            runOpenTransactionAlert, runAlert,         openDestructiveConfirmation};
}
