/*
 * Puts the two halves of the window side by side and gives both the same wrapped handlers.
 * closingHandlers copies the scene's functions into lambdas that skip unset ones. A request
 * therefore goes from one half to the wrapper, then to the scene, and after that to `dismiss`.
 */
#include "WelcomeWindowView.h"

#include "RecentProjectsListView.h"
#include "WelcomeView.h"
#include "project/AppInfo.h"

#include <QHBoxLayout>

namespace {

// The window's own handlers: each runs the scene's and then closes the
// window, whatever the scene did.
WelcomeHandlers closingHandlers(const WelcomeHandlers &scene)
{
    WelcomeHandlers handlers;
    handlers.dismiss = scene.dismiss;
    handlers.open = [scene](const std::optional<QUrl> &url, const std::function<void()> &completion) {
        if (scene.open)
            scene.open(url, completion);
        if (scene.dismiss)
            scene.dismiss();
    };
    // WelcomeView's rows for a new project call `dismiss` as well, so for one click it runs twice:
    // here, and then in the row's own function.
    handlers.newDocument = [scene](NewWindow kind) {
        if (scene.newDocument)
            scene.newDocument(kind);
        if (scene.dismiss)
            scene.dismiss();
    };
    return handlers;
}

} // namespace

WelcomeWindowView::WelcomeWindowView(const AppInfo &info, const WelcomeHandlers &handlers,
                                     RecentProjectsSource recent, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("welcome-window-view"));
    setFixedSize(width, height);
    const WelcomeHandlers own = closingHandlers(handlers);
    m_welcome = new WelcomeView(info, own, this);
    m_recent = new RecentProjectsListView(std::move(recent), own.open, own.dismiss, this);
    // This leaves 800 - 300 = 500 pixels for the panel, above its minimum of 384.
    m_recent->setFixedWidth(recentWidth);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_welcome, 1);
    layout->addWidget(m_recent);
}
