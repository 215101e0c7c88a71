/*
 * Fills a single centred column, once, in the constructor: the icon, then one label for each line
 * of facts about the program, then the credits together in one label. Nothing is refreshed later,
 * so the view shows the values read when it was made.
 */
#include "AboutStandInView.h"

#include "AboutLibraries.h"
#include "project/AppInfo.h"
#include "project/ApplicationResources.h"

#include <QIcon>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <sqlite3.h>

AboutStandInView::AboutStandInView()
{
    setObjectName(QStringLiteral("about-stand-in"));
    const AppInfo &info = AppInfo::main();
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    // A null icon gives a null pixmap, which leaves the label empty but does not fail.
    icon->setPixmap(applicationIcon().pixmap(96, 96));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    // sqlite3_libversion answers for the library in use at run time, which can differ from the
    // version in the header compiled against.
    for (const QString &line : {info.applicationName(),
                                tr("Version %1 (%2)").arg(info.shortVersion(), info.buildNumber()),
                                tr("SQLite %1").arg(QString::fromLatin1(sqlite3_libversion())),
                                info.copyright()}) {
        auto *label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    QStringList credits;
    for (const AboutLibrary &library : aboutLibraries())
        credits.append(QStringLiteral("<a href=\"%1\">%2</a> (%3)")
                           .arg(library.url.toString(QUrl::FullyEncoded).toHtmlEscaped(), library.name.toHtmlEscaped(),
                                library.license.toHtmlEscaped()));
    // The credits are joined by markup line breaks, so the label must read them as rich text.
    auto *libraries = new QLabel(credits.join(QStringLiteral("<br>")), this);
    libraries->setObjectName(QStringLiteral("about-libraries"));
    libraries->setTextFormat(Qt::RichText);
    libraries->setOpenExternalLinks(true);
    libraries->setAlignment(Qt::AlignCenter);
    layout->addWidget(libraries);
}
