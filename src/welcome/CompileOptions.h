#pragma once

#include <QStringList>
#include <QWidget>

class QTableView;

// The compile-options window's content: the option list as a table of
// option and value, and links to SQLite's changelog and to its page on
// compile-time options.
class CompileOptions : public QWidget
{
    Q_OBJECT

public:
    explicit CompileOptions(const QStringList &options, QWidget *parent = nullptr);

    [[nodiscard]] QTableView *table() const noexcept { return m_table; }

private:
    QTableView *m_table;
};
