/*
 * Turns an AlertMessage into a message box and wires it so that the `closed` callback runs once,
 * however the box ends. open() does not block: it returns while the box is on screen, and the
 * callbacks come later from the event loop.
 */
#include "AlertBox.h"

#include "WorkbenchTexts.h"
#include "widgets/MessageBoxWidth.h"

#include <QPushButton>

#include <memory>
#include <utility>

namespace {

QMessageBox::ButtonRole boxRole(AlertButton::Role role)
{
    switch (role) {
    case AlertButton::Role::defaultAction:
        return QMessageBox::AcceptRole;
    case AlertButton::Role::destructive:
        return QMessageBox::DestructiveRole;
    case AlertButton::Role::cancel:
        return QMessageBox::RejectRole;
    case AlertButton::Role::normal:
        break;
    }
    return QMessageBox::ActionRole;
}

} // namespace

QMessageBox *AlertBox::open(QWidget *parent, const AlertMessage &alert, std::function<void()> closed)
{
    auto *box = new QMessageBox(parent ? parent->window() : nullptr);
    box->setObjectName(WorkbenchObjectNames::alert);
    // The box deletes itself once closed, so callers must not use the returned pointer after that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setWindowTitle(alert.title());
    box->setText(alert.title());
    box->setInformativeText(alert.message());
    box->setTextFormat(Qt::PlainText);
    // Closing the box without a button (its window's close button) forgets
    // the alert too.
    const auto notify = std::make_shared<std::function<void()>>(std::move(closed));
    // Copies of this lambda share one function. It is emptied before it is called, so a click and
    // the `finished` signal together run it once.
    const auto forget = [notify] {
        if (const auto run = std::exchange(*notify, {}))
            run();
    };
    for (const AlertButton *button : {&alert.primaryButton(), &alert.secondaryButton()}) {
        QPushButton *pushButton = box->addButton(button->label, boxRole(button->role));
        if (button->role == AlertButton::Role::defaultAction)
            box->setDefaultButton(pushButton);
        // Whichever signal comes first, `closed` runs before the action, so an alert that the
        // action sets up is not forgotten with this one. The action is captured by value because
        // `alert` is a reference that may be gone by then.
        QObject::connect(pushButton, &QPushButton::clicked, box, [forget, action = button->action] {
            forget();
            if (action)
                action();
        });
    }
    QObject::connect(box, &QMessageBox::finished, box, forget);
    MessageBoxWidth::fitTitle(*box);
    box->open();
    return box;
}

AlertMessage AlertBox::withDefaultButtons(const QString &title, const QString &message,
                                          std::optional<AlertButton> primary, std::optional<AlertButton> secondary)
{
    return AlertMessage(title, message,
                        primary ? std::move(*primary)
                                : AlertButton{WorkbenchTexts::okButton, AlertButton::Role::defaultAction, {}},
                        secondary ? std::move(*secondary)
                                  : AlertButton{WorkbenchTexts::cancelButton, AlertButton::Role::cancel, {}});
}
