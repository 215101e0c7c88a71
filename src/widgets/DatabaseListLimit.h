#pragma once

#include <QWidget>

class QDialog;
class QPushButton;

// The sheet content that stands in for the add-database form once a project
// holds the most databases it may. Its own close button dismisses the sheet:
// it rejects the dialog that hosts it, or closes the notice when it is a
// window of its own. GUI thread.
class DatabaseListLimit : public QWidget
{
    Q_OBJECT

public:
    // The most database connections one project holds.
    static constexpr int maximumDatabaseCount = 15;

    DatabaseListLimit();

    // A window-modal sheet over `parent`'s window holding a new notice; the
    // dialog is deleted when it closes. The caller shows it (open()).
    [[nodiscard]] static QDialog *makeSheet(QWidget *parent);

    [[nodiscard]] QPushButton *closeButton() const noexcept { return m_closeButton; }

private:
    void dismiss();

    QPushButton *m_closeButton = nullptr;
};
