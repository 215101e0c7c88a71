#pragma once

#include <QWidget>

class QPushButton;

// A plain sheet content: a title, an optional body and a Close button that
// rejects the dialog hosting it. It stands in for the sheets whose own
// content comes later. GUI thread.
class SheetPanel : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of `body` (which may be null).
    SheetPanel(const QString &title, QWidget *body = nullptr);

    [[nodiscard]] QPushButton *closeButton() const noexcept { return m_closeButton; }

private:
    QPushButton *m_closeButton;
};
