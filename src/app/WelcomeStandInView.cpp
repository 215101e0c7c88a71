/*
 * Builds the welcome page: a column with icon, name, version and three buttons, beside a list of
 * recent projects. The page does no project work itself; each button and each activated list entry
 * calls a supplied handler and then dismiss. The list is refilled whenever the shared document
 * controller reports a change.
 */
#include "WelcomeStandInView.h"

#include "DocumentController.h"
#include "project/AppInfo.h"
#include "project/ApplicationResources.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a two-line button by joining title and subtitle with a line break. The object name is the
// translated title, so it changes with the interface language.
QPushButton *actionButton(const QString &title, const QString &subtitle, QWidget *parent)
{
    auto *button = new QPushButton(title + QLatin1Char('\n') + subtitle, parent);
    button->setObjectName(title);
    button->setMinimumHeight(52);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 12px;"));
    return button;
}

} // namespace

// The handlers are called later without checking that they are set, so the caller must supply
// newDocument, open and dismiss.
WelcomeStandInView::WelcomeStandInView(WelcomeHandlers handlers)
    : m_handlers(std::move(handlers))
    , m_recent(new QListWidget(this))
{
    setObjectName(QStringLiteral("welcome-stand-in"));
    const AppInfo &info = AppInfo::main();

    auto *icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(128, 128));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(info.applicationName() + tr(" for SQLite"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(28);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel(tr("Version %1 (%2)").arg(info.shortVersion(), info.buildNumber()), this);
    version->setAlignment(Qt::AlignCenter);
    // Disabling a label has no effect on behaviour; it just draws the text in the greyed style.
    version->setEnabled(false);

    QPushButton *create = actionButton(tr("Create a new project"), tr("Start fresh with a new, empty project"), this);
    QPushButton *open = actionButton(tr("Open an existing project"), tr("Open an existing project on your computer"), this);
    QPushButton *demo = actionButton(tr("Open a test project"), tr("Try out Pelorax with a test project"), this);
    connect(create, &QPushButton::clicked, this, [this] {
        m_handlers.newDocument(NewWindow::empty);
        m_handlers.dismiss();
    });
    // Every action closes the window once it has run, as the full welcome
    // view does; the handler keeps it when no project opened.
    connect(open, &QPushButton::clicked, this, [this] {
        // No URL is passed here, unlike in the recent list, which names the project to open.
        m_handlers.open(std::nullopt, m_handlers.dismiss);
        m_handlers.dismiss();
    });
    connect(demo, &QPushButton::clicked, this, [this] {
        m_handlers.newDocument(NewWindow::onboardingProject);
        m_handlers.dismiss();
    });

    auto *panel = new QVBoxLayout;
    panel->addWidget(icon);
    panel->addWidget(title);
    panel->addWidget(version);
    panel->addSpacing(12);
    panel->addWidget(create);
    panel->addWidget(open);
    panel->addWidget(demo);
    panel->addStretch(1);

    m_recent->setObjectName(QStringLiteral("recent-projects"));
    m_recent->setFixedWidth(300);
    // Activation follows the platform's habit, such as a double-click or the Enter key, so merely
    // selecting an entry opens nothing.
    connect(m_recent, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        m_handlers.open(item->data(Qt::UserRole).toUrl(), m_handlers.dismiss);
        m_handlers.dismiss();
    });
    auto *recentColumn = new QVBoxLayout;
    recentColumn->addWidget(new QLabel(tr("Recent projects"), this));
    recentColumn->addWidget(m_recent, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(panel, 1);
    layout->addLayout(recentColumn);
    // Using this view as the context ends the connection when the view is destroyed, although the
    // controller is shared and may live on.
    connect(&DocumentController::shared(), &DocumentController::recentURLsChanged, this,
            &WelcomeStandInView::reloadRecent);
    // The signal reports later changes, so the first fill has to be made by hand.
    reloadRecent();
}

void WelcomeStandInView::reloadRecent()
{
    m_recent->clear();
    for (const QUrl &url : DocumentController::shared().recentURLs()) {
        // Passing the list as parent appends the item to it. The text drops the folder and the
        // last suffix: "/work/My.Shop.pelorax" is shown as "My.Shop".
        auto *item = new QListWidgetItem(QFileInfo(url.toLocalFile()).completeBaseName(), m_recent);
        item->setToolTip(url.toLocalFile());
        // The full URL travels with the item because the shortened text cannot identify the
        // project; the activation handler reads it back.
        item->setData(Qt::UserRole, url);
    }
}
