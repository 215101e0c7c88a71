#pragma once

#include <QObject>

// An event filter for a one-line field: Return and Enter end the field's
// edit (it announces editingFinished as usual) and go no further, so no
// default button of the window is pressed. GUI thread.
class ReturnEndsEdit : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
