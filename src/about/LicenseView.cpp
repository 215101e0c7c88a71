/*
 * Builds one row from the licence's name and, if AboutTexts::licenseText finds a text, a second
 * link to show it. The two links act differently: the name opens its web address externally, while
 * the text link calls the showText callback with the name and text captured when the row was
 * built.
 */
#include "LicenseView.h"

#include "AboutTexts.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The label does not act on clicks by itself: the caller either turns on external opening or
// connects to linkActivated.
QLabel *linkLabel(const QString &text, const QUrl &target, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped()),
                             parent);
    label->setTextFormat(Qt::RichText);
    label->setToolTip(target.toString());
    return label;
}

} // namespace

LicenseView::LicenseView(const License &license,
                         std::function<void(const QString &name, const QString &text)> showText, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QFont callout = font();
    // Set on the view so that the labels inherit it: 10 points become 9.2.
    callout.setPointSizeF(callout.pointSizeF() * 0.92);
    setFont(callout);

    layout->addWidget(new QLabel(AboutTexts::text(QStringLiteral("about.license.prefix")), this));
    auto *symbol = new QLabel(this);
    symbol->setPixmap(symbolIcon(QStringLiteral("doc.text")).pixmap(14, 14));
    layout->addWidget(symbol);

    const QString name = AboutTexts::licenseName(license.type);
    QLabel *nameLabel = license.licenseURL ? linkLabel(name, *license.licenseURL, this) : new QLabel(name, this);
    nameLabel->setObjectName(QStringLiteral("about-license-name"));
    if (license.licenseURL)
        nameLabel->setOpenExternalLinks(true);
    layout->addWidget(nameLabel);

    const QString text = AboutTexts::licenseText(license);
    if (!text.isEmpty()) {
        // The target only makes the words a link and is never opened: external opening stays off,
        // so a click emits linkActivated instead.
        QLabel *textLink = linkLabel(AboutTexts::text(QStringLiteral("about.license.text")),
                                     QUrl(QStringLiteral("about:license")), this);
        textLink->setObjectName(QStringLiteral("about-license-text-link"));
        // Clears the tooltip set by linkLabel, which would show the internal target.
        textLink->setToolTip({});
        // Name and text are copied into the handler because it runs long after the constructor has
        // returned. The callback is tested first, since calling an empty std::function throws.
        connect(textLink, &QLabel::linkActivated, this, [showText = std::move(showText), name, text] {
            if (showText)
                showText(name, text);
        });
        layout->addWidget(textLink);
    }
    layout->addStretch(1);
}
