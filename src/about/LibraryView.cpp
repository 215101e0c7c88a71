/*
 * Lays out one library as a header row, a link to its address if it has one, and a LicenseView
 * below. The callback for showing a licence's text is not called here, only handed on to the
 * LicenseView.
 */
#include "LibraryView.h"

#include "LicenseView.h"
#include "widgets/SymbolIcon.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

LibraryView::LibraryView(const Library &library,
                         std::function<void(const QString &name, const QString &text)> showLicenseText,
                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("about-library-") + library.name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);

    auto *header = new QHBoxLayout;
    auto *symbol = new QLabel(this);
    symbol->setPixmap(symbolIcon(QStringLiteral("scroll")).pixmap(18, 18));
    header->addWidget(symbol);
    auto *name = new QLabel(library.name, this);
    QFont headline = name->font();
    headline.setBold(true);
    name->setFont(headline);
    header->addWidget(name);
    auto *creator = new QLabel(library.creator, this);
    QFont subheadline = creator->font();
    subheadline.setPointSizeF(subheadline.pointSizeF() * 0.9);
    creator->setFont(subheadline);
    header->addWidget(creator);
    header->addStretch(1);
    layout->addLayout(header);

    if (library.url) {
        const QString address = library.url->toString();
        constexpr int width = 270;
        // Cutting the middle keeps both the host and the end of a long address visible; the
        // tooltip and the link target keep it whole. The cut comes before the HTML escaping, since
        // afterwards it could split an entity.
        const QString shown = QFontMetrics(font()).elidedText(address, Qt::ElideMiddle, width);
        // Both values go into one arg call on purpose. In chained calls an encoded slash, "%2F",
        // in the address would be taken for the placeholder %2 and be replaced by the link's text.
        auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                    .arg(library.url->toString(QUrl::FullyEncoded).toHtmlEscaped(), shown.toHtmlEscaped()),
                                this);
        link->setObjectName(QStringLiteral("about-library-url"));
        link->setTextFormat(Qt::RichText);
        link->setOpenExternalLinks(true);
        link->setToolTip(address);
        link->setMaximumWidth(width);
        layout->addWidget(link);
    }
    layout->addWidget(new LicenseView(library.license, std::move(showLicenseText), this));
}
