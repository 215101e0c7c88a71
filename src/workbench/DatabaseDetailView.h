#pragma once

#include <QWidget>

#include <memory>

class Database;
class DetailToolbarTop;
class QLabel;
class QStackedWidget;

// The detail area under the database list for the current database: its
// toolbar and either the outline of the database's tables, indexes,
// triggers and views or its properties. The pane is made anew for each
// database; the choice of pane stays while the area stays. Both panes hold
// stand-ins until the entity list and the information panel exist. GUI
// thread.
class DatabaseDetailView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumAreaHeight = 300;

    explicit DatabaseDetailView(std::shared_ptr<Database> database, QWidget *parent = nullptr);

    void setDatabase(std::shared_ptr<Database> database);
    [[nodiscard]] DetailToolbarTop &toolbar() const noexcept { return *m_toolbar; }
    // The pane on screen.
    [[nodiscard]] QWidget *pane() const noexcept { return m_pane; }

private:
    void rebuildPane();

    std::shared_ptr<Database> m_database;
    DetailToolbarTop *m_toolbar;
    QWidget *m_pane = nullptr;
};
