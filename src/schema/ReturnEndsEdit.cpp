#include "ReturnEndsEdit.h"

#include <QKeyEvent>

bool ReturnEndsEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The field handles the key itself, then it stops here instead of
    // travelling on to the dialog.
    watched->event(event);
    return true;
}
