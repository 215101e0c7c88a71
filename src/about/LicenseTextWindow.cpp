/*
 * Shows a given text in a read-only, fixed-width view with a Close button. Closing deletes the
 * window, so it must be created with new and not used afterwards.
 */
#include "LicenseTextWindow.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

LicenseTextWindow::LicenseTextWindow(const QString &licenseName, const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("about-license-text-window"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(licenseName);
    auto *layout = new QVBoxLayout(this);
    auto *view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("about-license-text"));
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Set as plain text, so angle brackets and ampersands in a licence appear literally.
    view->setPlainText(text);
    layout->addWidget(view);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(640, 560);
}
