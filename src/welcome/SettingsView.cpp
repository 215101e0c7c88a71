/*
 * Fills a fixed-size widget with a tab widget whose single page is the general settings view.
 */
#include "SettingsView.h"

#include "GeneralSettingsView.h"
#include "widgets/SymbolIcon.h"

#include <QTabWidget>
#include <QVBoxLayout>

SettingsView::SettingsView(QWidget *parent)
    : QWidget(parent)
    , m_general(new GeneralSettingsView)
{
    setObjectName(QStringLiteral("settings-view"));
    setFixedSize(width, height);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("settings-tabs"));
    // m_general was created without a parent; adding it as a page puts it under the tab widget's
    // ownership.
    tabs->addTab(m_general, symbolIcon(QStringLiteral("gauge.low")), tr("Limits"));
    layout->addWidget(tabs);
}
