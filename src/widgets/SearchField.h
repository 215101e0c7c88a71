#pragma once

#include <QLineEdit>

// A text field for a search string, with a search symbol and a clear
// button. Bound both ways: the owner sets the string with setSearch() and
// hears the user's edits (clearing included) through searchChanged(). GUI
// thread.
class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(QWidget *parent = nullptr);

    [[nodiscard]] QString search() const { return text(); }
    // Shows the owner's string; no searchChanged().
    void setSearch(const QString &search);

signals:
    void searchChanged(const QString &search);
};
