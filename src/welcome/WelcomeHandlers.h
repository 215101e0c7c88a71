#pragma once

#include "NewWindow.h"

#include <QUrl>

#include <functional>
#include <optional>

// The actions the welcome window's content calls. `open` without a URL lets
// the user choose a project; it never calls its completion. `dismiss` closes
// the welcome window.
struct WelcomeHandlers
{
    std::function<void(const std::optional<QUrl> &url, const std::function<void()> &completion)> open;
    std::function<void(NewWindow kind)> newDocument;
    std::function<void()> dismiss;
};
