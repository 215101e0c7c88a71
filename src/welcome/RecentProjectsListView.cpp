/*
 * Shows the source's projects in a list widget and turns user actions into calls of the callbacks
 * it was given. Each row carries its URL under Qt::UserRole, and both activation and the context
 * menu read it from there. Changes flow one way: the source reports them through `observe`, and
 * reload then rebuilds all rows.
 */
#include "RecentProjectsListView.h"

#include "widgets/SymbolIcon.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

RecentProjectsListView::RecentProjectsListView(RecentProjectsSource source, OpenDocument openDocument,
                                               std::function<void()> dismissWindow, QWidget *parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_openDocument(std::move(openDocument))
    , m_dismissWindow(std::move(dismissWindow))
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("welcome-recent-projects"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *title = new QLabel(tr("Recent projects"), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    layout->addWidget(title);

    m_list->setObjectName(QStringLiteral("recent-projects"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(24, 24));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_list, 1);

    // toUrl() yields a copy, so the URL stays valid even if opening the project changes the source
    // and reload deletes the item.
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { open(item->data(Qt::UserRole).toUrl()); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        QListWidgetItem *item = m_list->itemAt(position);
        if (!item)
            return;
        QMenu *menu = contextMenu(item->data(Qt::UserRole).toUrl(), this);
        // popup() returns at once, so the menu lives on the heap and deletes itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_list->viewport()->mapToGlobal(position));
    });
    if (m_source.observe)
        m_source.observe(this, [this] { reload(); });
    reload();
}

QMenu *RecentProjectsListView::contextMenu(const QUrl &url, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addAction(tr("Open"), this, [this, url] { open(url); });
    // Only the source is changed here; the row goes when the source reports the change and reload
    // runs.
    menu->addAction(tr("Remove from Recent Projects"), this, [this, url] {
        if (m_source.remove)
            m_source.remove(url);
    });
    menu->addSeparator();
    menu->addAction(tr("Show in File Manager"), this, [url] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(url.toLocalFile()).absolutePath()));
    });
    menu->addAction(tr("Copy Path"), this,
                    [url] { QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(url.toLocalFile())); });
    return menu;
}

void RecentProjectsListView::reload()
{
    m_list->clear();
    if (!m_source.urls)
        return;
    const QIcon icon = symbolIcon(QStringLiteral("doc.text"));
    for (const QUrl &url : m_source.urls()) {
        const QFileInfo file(url.toLocalFile());
        // Passing m_list appends the item and gives the list ownership. The base name drops the
        // last suffix only: /data/shop.v2.txt shows as "shop.v2" above "/data".
        auto *item = new QListWidgetItem(icon, file.completeBaseName() + QLatin1Char('\n')
                                                   + QDir::toNativeSeparators(file.absolutePath()),
                                         m_list);
        item->setToolTip(QDir::toNativeSeparators(url.toLocalFile()));
        item->setData(Qt::UserRole, url);
    }
}

// The dismiss callback goes along as the completion and is then also called here, so it may run
// more than once for one project and has to tolerate that.
void RecentProjectsListView::open(const QUrl &url)
{
    if (m_openDocument)
        m_openDocument(url, m_dismissWindow);
    if (m_dismissWindow)
        m_dismissWindow();
}
