/*
 * Puts a symbol-and-text view above a shortcut panel, which hangs below it as the footer. The
 * constructor builds the footer first and then hands it over; after that, texts are passed
 * straight to the inner placeholder view and read back from it, so this class keeps no copy of
 * them.
 */
#include "WorkbenchPlaceholderView.h"

#include "KeyboardShortcutPanel.h"
#include "widgets/Divider.h"
#include "widgets/PlaceholderView.h"

#include <QVBoxLayout>

WorkbenchPlaceholderView::WorkbenchPlaceholderView(QWidget *parent)
    : QWidget(parent)
    , m_placeholder(new PlaceholderView(QStringLiteral("books.vertical"), QString(), std::nullopt, iconSize,
                                        QWIDGETSIZE_MAX))
    , m_panel(new KeyboardShortcutPanel)
{
    setObjectName(QStringLiteral("workbench-placeholder"));
    auto *footer = new QWidget;
    auto *footerLayout = new QVBoxLayout(footer);
    // The 40 pixels at the top hold the divider clear of the texts above; with spacing 0 the panel
    // starts right under the line.
    footerLayout->setContentsMargins(0, 40, 0, 0);
    footerLayout->setSpacing(0);
    auto *line = divider();
    line->setFixedWidth(dividerWidth);
    footerLayout->addWidget(line, 0, Qt::AlignHCenter);
    m_panel->setFixedHeight(panelHeight);
    footerLayout->addWidget(m_panel);
    m_placeholder->setFooter(footer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_placeholder);
}

void WorkbenchPlaceholderView::setTexts(const QString &title, const std::optional<QString> &subtitle)
{
    m_placeholder->setTexts(title, subtitle);
}

QString WorkbenchPlaceholderView::title() const
{
    return m_placeholder->title();
}

std::optional<QString> WorkbenchPlaceholderView::subtitle() const
{
    return m_placeholder->subtitle();
}
