#pragma once

#include "common/TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// What the journeys do as a user does: find the widgets on screen, click,
// type, and answer the dialogs the program shows, the modal ones included
// (a dialog that runs its own event loop is answered from a timer inside
// that loop).
namespace journey {

// Generous: the machine running the tests may be busy.
inline constexpr int patience = 20000;

inline bool waitFor(const std::function<bool()> &done, int milliseconds = patience)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

inline bool isShown(const QWidget *widget)
{
    return widget && widget->isVisible();
}

// The first shown widget of type T named `name` (any name when empty) in
// any top-level window, or in `within`.
template<typename T>
T *shown(const QString &name = {}, const QWidget *within = nullptr)
{
    const QList<QWidget *> roots = within ? QList<QWidget *>{const_cast<QWidget *>(within)} : QApplication::topLevelWidgets();
    for (QWidget *root : roots) {
        if (!root->isVisible())
            continue;
        if (auto *self = qobject_cast<T *>(root); self && (name.isEmpty() || root->objectName() == name))
            return self;
        for (T *child : root->findChildren<T *>()) {
            if ((name.isEmpty() || child->objectName() == name) && child->isVisible())
                return child;
        }
    }
    return nullptr;
}

// Waits until such a widget shows and returns it, or null.
template<typename T>
T *await(const QString &name = {}, const QWidget *within = nullptr, int milliseconds = patience)
{
    T *found = nullptr;
    waitFor([&] { return (found = shown<T>(name, within)) != nullptr; }, milliseconds);
    return found;
}

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Runs `answer` with the first dialog of type T that shows from now on,
// inside whatever event loop runs then.
template<typename T>
void whenShown(std::function<void(T *)> answer)
{
    auto *timer = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(patience);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, deadline] {
        T *dialog = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<T *>(window); candidate && candidate->isVisible())
                dialog = candidate;
        }
        if (!dialog && !deadline->hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            answer(dialog);
    });
    timer->start(10);
}

inline QAbstractButton *buttonOfRole(QDialogButtonBox *box, QDialogButtonBox::ButtonRole role)
{
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) == role)
            return button;
    }
    return nullptr;
}

// Types `path` into the toolkit's own file dialog and presses its accept
// button.
inline void chooseFile(QFileDialog *dialog, const QString &path)
{
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!name || !buttons) {
        ADD_FAILURE() << "not the toolkit's own file dialog";
        dialog->reject();
        return;
    }
    // Set rather than typed: typing opens the field's completion popup,
    // which would take the click on the accept button.
    name->setFocus();
    name->setText(path);
    QAbstractButton *accept = buttonOfRole(buttons, QDialogButtonBox::AcceptRole);
    if (!accept || !accept->isEnabled()) {
        ADD_FAILURE() << "the file dialog's accept button is not there";
        dialog->reject();
        return;
    }
    click(accept);
}

// Presses the file dialog's cancel button.
inline void cancelFileDialog(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    click(buttonOfRole(buttons, QDialogButtonBox::RejectRole));
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// The texts of a table view's cells, row by row.
inline QList<QStringList> cellTexts(const QAbstractItemView *view)
{
    QList<QStringList> rows;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells);
    }
    return rows;
}

} // namespace journey
