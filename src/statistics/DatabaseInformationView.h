#pragma once

#include <QWidget>

#include <memory>

class ConnectionSettingsViewModel;
class Database;
class DatabaseServiceRegistry;
class FactsFormView;
class QPushButton;

// The "Database information" panel of the detail area for one database: its
// name and file path and, while its service is there, the library version
// and the connection's settings; below them the button that opens the
// database's statistics window. The settings are read on the service's
// worker and refreshed on the database's own "DatabaseContextChanged" and
// "JournalModeChanged". The registry is held weakly. GUI thread.
class DatabaseInformationView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int labelWidth = 80;

    DatabaseInformationView(std::shared_ptr<Database> database, std::weak_ptr<DatabaseServiceRegistry> registry,
                            QWidget *parent = nullptr);

    [[nodiscard]] FactsFormView &form() const noexcept { return *m_form; }
    [[nodiscard]] ConnectionSettingsViewModel &settings() const noexcept { return *m_settings; }
    [[nodiscard]] QPushButton &statisticsButton() const noexcept { return *m_statisticsButton; }

    // The "Path" value: the file URL's path, percent-encoded ("/a/My%20DB").
    [[nodiscard]] static QString pathText(const QUrl &url);

private:
    void rebuild();
    void openStatistics() const;

    std::shared_ptr<Database> m_database;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    ConnectionSettingsViewModel *m_settings;
    FactsFormView *m_form;
    QPushButton *m_statisticsButton;
};
