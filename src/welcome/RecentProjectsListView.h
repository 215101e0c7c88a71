#pragma once

#include "RecentProjectsSource.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QMenu;

// The welcome window's list of recently opened projects. Activating an
// entry opens it and closes the window; its context menu opens it, removes
// it from the list, shows it in the file manager or copies its path.
class RecentProjectsListView : public QWidget
{
    Q_OBJECT

public:
    using OpenDocument = std::function<void(const std::optional<QUrl> &url, const std::function<void()> &completion)>;

    RecentProjectsListView(RecentProjectsSource source, OpenDocument openDocument, std::function<void()> dismissWindow,
                           QWidget *parent = nullptr);

    [[nodiscard]] QListWidget *list() const noexcept { return m_list; }
    // The context menu of the entry for `url`, made for the caller to run
    // (tests trigger its actions directly).
    [[nodiscard]] QMenu *contextMenu(const QUrl &url, QWidget *parent);

private:
    void reload();
    void open(const QUrl &url);

    RecentProjectsSource m_source;
    OpenDocument m_openDocument;
    std::function<void()> m_dismissWindow;
    QListWidget *m_list;
};
