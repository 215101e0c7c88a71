#include "WindowContents.h"

#include "AboutStandInView.h"
#include "SettingsStandInView.h"
#include "StatisticsStandInView.h"
#include "WelcomeStandInView.h"

WindowContents &WindowContents::shared()
{
    static WindowContents contents{
        [](const WelcomeHandlers &handlers) -> QWidget * { return new WelcomeStandInView(handlers); },
        []() -> QWidget * { return new AboutStandInView; },
        []() -> QWidget * { return new SettingsStandInView; },
        [](const std::shared_ptr<Database> &database, const std::shared_ptr<DatabaseServiceRegistry> &) -> QWidget * {
            return new StatisticsStandInView(database);
        },
    };
    return contents;
}
