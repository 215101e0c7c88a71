/*
 * Holds the factories that make the content of the welcome, about and settings windows. The
 * recent-project source passed to the welcome page forwards to the shared document controller.
 */
#include "WindowContents.h"

#include "AboutLibraries.h"
#include "CompanyLogo.h"
#include "DocumentController.h"
#include "about/AboutView.h"
#include "project/AppInfo.h"
#include "welcome/SettingsView.h"
#include "welcome/WelcomeWindowView.h"

namespace {

// The product's web page, which the About window names.
const QUrl productPage{QStringLiteral("https://pelorax.app")};

RecentProjectsSource recentProjects()
{
    DocumentController *controller = &DocumentController::shared();
    return {
        [controller] { return controller->recentURLs(); },
        [controller](const QUrl &url) { controller->removeRecent(url); },
        [controller](QObject *context, std::function<void()> changed) {
            // Returns the connection so the caller can end it early; destroying the context ends
            // it too.
            return QObject::connect(controller, &DocumentController::recentURLsChanged, context, std::move(changed));
        },
    };
}

} // namespace

WindowContents &WindowContents::shared()
{
    // Built on the first call. The initialisers must keep the field order: welcome, about,
    // settings. The returned reference is mutable, so factories can be replaced.
    static WindowContents contents{
        [](const WelcomeHandlers &handlers) -> QWidget * {
            return new WelcomeWindowView(AppInfo::main(), handlers, recentProjects());
        },
        []() -> QWidget * { return new AboutView(productPage, AppInfo::main(), companyLogo(), aboutLibraries()); },
        []() -> QWidget * { return new SettingsView; },
    };
    return contents;
}
