#pragma once

#include <QWidget>

#include <memory>

class ConnectionSettingsViewModel;
class Database;
class DatabaseServiceRegistry;
class DatabaseStatsViewModel;
class FactsFormView;

// The facts of one database in its statistics window: the library version,
// the file's size and header, the page limit, the connection's settings and
// the space totals the statistics model has loaded. The file's facts are the
// registry's cached record, read again when the registry has refreshed it;
// the settings come from a settings model of the form's own. The registry is
// held weakly. GUI thread.
class DatabaseMetadataView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int labelWidth = 160;

    DatabaseMetadataView(std::shared_ptr<Database> database, std::weak_ptr<DatabaseServiceRegistry> registry,
                         DatabaseStatsViewModel &statistics, QWidget *parent = nullptr);

    [[nodiscard]] FactsFormView &form() const noexcept { return *m_form; }
    [[nodiscard]] ConnectionSettingsViewModel &settings() const noexcept { return *m_settings; }

private:
    void rebuild();

    std::shared_ptr<Database> m_database;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    DatabaseStatsViewModel &m_statistics;
    ConnectionSettingsViewModel *m_settings;
    FactsFormView *m_form;
};
