/*
 * Fills a small widget with one line of text and sets its minimum size.
 */
#include "SettingsStandInView.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsStandInView::SettingsStandInView()
{
    setObjectName(QStringLiteral("settings-stand-in"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("There are no settings to change yet."), this));
    setMinimumSize(360, 120);
}
