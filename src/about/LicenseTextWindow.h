#pragma once

#include <QDialog>

// A window with the full text of one licence, read-only. Deleted on close.
class LicenseTextWindow : public QDialog
{
    Q_OBJECT

public:
    LicenseTextWindow(const QString &licenseName, const QString &text, QWidget *parent = nullptr);
};
