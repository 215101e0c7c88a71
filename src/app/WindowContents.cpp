#include "WindowContents.h"

#include "AboutStandInView.h"
#include "SettingsStandInView.h"
#include "WelcomeStandInView.h"

WindowContents &WindowContents::shared()
{
    static WindowContents contents{
        [](const WelcomeHandlers &handlers) -> QWidget * { return new WelcomeStandInView(handlers); },
        []() -> QWidget * { return new AboutStandInView; },
        []() -> QWidget * { return new SettingsStandInView; },
    };
    return contents;
}
