#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The widgets the add and the edit connection forms are both made of, so
// that the two sheets look and behave alike. GUI thread.
namespace DatabaseFormWidgets {

// The form's title, at 1.6 times the font size, with the file symbol at
// the right.
[[nodiscard]] QHBoxLayout *header(const QString &title, const QString &titleObjectName, QWidget *form);

// Makes `name` the field of the connection's name, `width` wide. Return in
// it only ends the edit.
void setUpNameField(QLineEdit *name, int width);

// Makes `error` the label that tells why the form could not finish.
void setUpErrorLabel(QLabel *error);

// Cancel at the left and `submit` at the right; neither is a default
// button. The form connects both.
[[nodiscard]] QHBoxLayout *buttonRow(QPushButton *cancel, QPushButton *submit);

// Enables `submit` (a button of buttonRow), dimmed while disabled.
void setSubmitEnabled(QPushButton *submit, bool enabled);

} // namespace DatabaseFormWidgets
