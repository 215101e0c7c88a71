/*
 * Builds a column of fixed size once, in the constructor, from the data passed in. Each library
 * becomes a LibraryView, which receives a callback that opens a LicenseTextWindow when the user
 * asks for a licence's text. The library list scrolls and takes the height the other rows leave.
 * Only the footer is kept in a member; the other widgets are held by their Qt parents.
 */
#include "AboutView.h"

#include "AboutFooter.h"
#include "AboutTexts.h"
#include "LibraryView.h"
#include "LicenseTextWindow.h"
#include "project/AppInfo.h"
#include "project/ApplicationResources.h"
#include "widgets/Divider.h"
#include "widgets/SecondaryTextColour.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *secondaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The parent is dereferenced here, so it must not be null.
    applySecondaryTextColour(*label, *parent);
    return label;
}

} // namespace

AboutView::AboutView(const QUrl &appURL, const AppInfo &info, const QPixmap &companyLogo,
                     const QList<Library> &libraries, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("about-view"));
    setFixedSize(maxWidth, maxHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(12);

    const QIcon icon = applicationIcon();
    // Without an icon both the label and the gap below it are left out.
    if (!icon.isNull()) {
        auto *iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("about-icon"));
        iconLabel->setPixmap(icon.pixmap(iconSize, iconSize));
        iconLabel->setFixedSize(iconSize, iconSize);
        // QIcon may return a pixmap smaller than the one asked for; scaling the contents makes it
        // fill the square anyway.
        iconLabel->setScaledContents(true);
        layout->addWidget(iconLabel, 0, Qt::AlignHCenter);
        layout->addSpacing(8);
    }

    auto *name = new QLabel(info.applicationName(), this);
    name->setObjectName(QStringLiteral("about-app-name"));
    QFont title2 = name->font();
    title2.setPointSizeF(title2.pointSizeF() * 1.5);
    name->setFont(title2);
    name->setToolTip(appURL.toString());
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addSpacing(6);

    auto *versionRow = new QHBoxLayout;
    versionRow->setSpacing(4);
    versionRow->addStretch(1);
    // The no-break space keeps the prefix and the number together on one line.
    QLabel *version = secondaryLabel(
        AboutTexts::text(QStringLiteral("about.version.prefix")) + QChar(0x00A0) + info.shortVersion(), this);
    version->setObjectName(QStringLiteral("about-version"));
    versionRow->addWidget(version);
    QLabel *build = secondaryLabel(QStringLiteral("(") + info.buildNumber() + QStringLiteral(")"), this);
    build->setObjectName(QStringLiteral("about-build"));
    versionRow->addWidget(build);
    versionRow->addStretch(1);
    layout->addLayout(versionRow);

    auto *heading = new QLabel(AboutTexts::text(QStringLiteral("about.license.section.title")), this);
    heading->setObjectName(QStringLiteral("about-libraries-title"));
    QFont title3 = heading->font();
    title3.setPointSizeF(title3.pointSizeF() * 1.15);
    title3.setBold(true);
    heading->setFont(title3);
    // The same width as the scroll area below. Both are centred, so the heading's left edge lines
    // up with the list's, 10 pixels in from the edge of the 300 pixel view.
    heading->setFixedWidth(280);
    layout->addSpacing(8);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addSpacing(6);

    // Made without a parent because the scroll area takes ownership in setWidget.
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("about-libraries"));
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // The window is shown without blocking, so several licences can be open at once. No pointer is
    // kept: it deletes itself on close, and this view as its parent deletes it otherwise.
    const auto showText = [this](const QString &licenseName, const QString &text) {
        auto *window = new LicenseTextWindow(licenseName, text, this);
        window->show();
    };
    for (const Library &library : libraries)
        listLayout->addWidget(new LibraryView(library, showText, list));
    // Takes up spare height, so that a short list stays at the top instead of spreading out.
    listLayout->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(list);
    // Lets the list follow the width of the viewport, which matters because the horizontal scroll
    // bar is switched off and could not reveal anything wider.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFixedWidth(280);
    // The only item with a stretch factor, so it gets all the height left over from the 340
    // pixels.
    layout->addWidget(scroll, 1, Qt::AlignHCenter);

    layout->addSpacing(8);
    layout->addWidget(divider(QFrame::HLine, this));
    m_footer = new AboutFooter(companyURL, info.copyright(), companyLogo, this);
    layout->addWidget(m_footer);
}
