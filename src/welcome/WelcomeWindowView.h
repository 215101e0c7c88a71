#pragma once

#include "RecentProjectsSource.h"
#include "WelcomeHandlers.h"

#include <QWidget>

class AppInfo;
class RecentProjectsListView;
class WelcomeView;

// The welcome window's content: the panel on the left, the recent projects
// on the right. Every open and every new project it asks for closes the
// window afterwards, through the handlers' `dismiss`.
class WelcomeWindowView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 800;
    static constexpr int height = 426;
    static constexpr int recentWidth = 300;

    WelcomeWindowView(const AppInfo &info, const WelcomeHandlers &handlers, RecentProjectsSource recent,
                      QWidget *parent = nullptr);

    [[nodiscard]] WelcomeView *welcomeView() const noexcept { return m_welcome; }
    [[nodiscard]] RecentProjectsListView *recentProjects() const noexcept { return m_recent; }

private:
    WelcomeView *m_welcome;
    RecentProjectsListView *m_recent;
};
