#pragma once

#include "schema/OpenSchemaWindow.h"

#include <QWidget>

#include <memory>

class Database;
class DatabaseServiceRegistry;
class DatabaseStatisticsView;

// The top-level window around one database's statistics content. It opens
// at 1024 x 900 or at the size last saved under its frame autosave name,
// centred. Closing it saves its geometry and hides it; the window object is
// deleted afterwards from the event loop (never inside its own close), and
// any still open save their frame and are deleted when the application
// quits. GUI thread.
class StatisticsWindowHost : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto frameAutosaveName = "window.db.statistics";
    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 900;

    // The content is the database's statistics view over the registry.
    StatisticsWindowHost(const std::shared_ptr<Database> &database,
                         const std::shared_ptr<DatabaseServiceRegistry> &registry,
                         OpenSchemaWindow openSchemaWindow = {});

    [[nodiscard]] DatabaseStatisticsView &content() const noexcept { return *m_content; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void saveFrame() const;
    void restoreFrame();

    DatabaseStatisticsView *m_content;
};
