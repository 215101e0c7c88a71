/*
 * Builds the notice shown at the database limit and, on request, a dialog to hold it. The close
 * button leads to dismiss(), which looks upwards for whatever hosts the notice, so the same widget
 * works in a sheet, inside another window or alone.
 */
#include "DatabaseListLimit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DatabaseListLimit::DatabaseListLimit()
{
    setObjectName(QStringLiteral("database-list-limit"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr("Database limit reached"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    auto *message = new QLabel(
        tr("A project can hold at most %1 database connections. Remove a database from this project "
           "or create a new project to add another one.")
            .arg(maximumDatabaseCount),
        this);
    message->setObjectName(QStringLiteral("database-list-limit-message"));
    message->setWordWrap(true);
    layout->addWidget(message);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_closeButton = new QPushButton(tr("Close"), this);
    // Inside a dialog, Enter then presses this button.
    m_closeButton->setDefault(true);
    m_closeButton->setAutoDefault(true);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
    connect(m_closeButton, &QPushButton::clicked, this, &DatabaseListLimit::dismiss);
}

QDialog *DatabaseListLimit::makeSheet(QWidget *parent)
{
    // A sheet is modal to a whole window, so the parent's top-level window is used; without a
    // parent the dialog stands alone.
    auto *dialog = new QDialog(parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(tr("Database limit reached"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the notice to the layout makes it a child of the dialog, which deletes it along with
    // itself.
    layout->addWidget(new DatabaseListLimit);
    return dialog;
}

void DatabaseListLimit::dismiss()
{
    // Only the sheet goes away: a host that is not a dialog (a project
    // window, say) is never closed from here.
    for (QWidget *widget = this; widget; widget = widget->parentWidget()) {
        // Tested before isWindow(), because a dialog is a window too and the walk would otherwise
        // stop without rejecting it.
        if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            dialog->reject();
            return;
        }
        // Going past the first window could reach and reject a dialog that merely owns it.
        if (widget->isWindow())
            break;
    }
    if (isWindow())
        close();
}
