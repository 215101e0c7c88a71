#include "AboutStandInView.h"

#include "AppInfo.h"
#include "ApplicationResources.h"

#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include <sqlite3.h>

AboutStandInView::AboutStandInView()
{
    setObjectName(QStringLiteral("about-stand-in"));
    const AppInfo &info = AppInfo::main();
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(96, 96));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    for (const QString &line : {info.applicationName(),
                                tr("Version %1 (%2)").arg(info.shortVersion(), info.buildNumber()),
                                tr("SQLite %1").arg(QString::fromLatin1(sqlite3_libversion())),
                                info.copyright()}) {
        auto *label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}
