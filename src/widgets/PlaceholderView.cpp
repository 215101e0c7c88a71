#include "PlaceholderView.h"

#include "SecondaryTextColour.h"
#include "SymbolIcon.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The symbol at the placeholder's size: icons never grow past their largest
// picture, so a smaller one is scaled up.
QPixmap symbolPixmap(const QString &name, int side, qreal devicePixelRatio)
{
    QPixmap pixmap = symbolIcon(name).pixmap(QSize(side, side), devicePixelRatio);
    if (pixmap.deviceIndependentSize().toSize() != QSize(side, side)) {
        pixmap = pixmap.scaled(QSize(side, side) * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(devicePixelRatio);
    }
    return pixmap;
}

QLabel *centredLabel(const QString &text, const char *objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

PlaceholderView::PlaceholderView(const std::optional<QString> &imageName, const QString &title,
                                 const std::optional<QString> &subtitle, int iconSize, int maxWidth, QWidget *parent)
    : QWidget(parent), m_imageName(imageName), m_iconSize(iconSize), m_content(new QWidget),
      m_stack(new QVBoxLayout(m_content)), m_title(centredLabel(title, "placeholder-title")),
      m_subtitleSpace(new QWidget), m_subtitle(centredLabel(QString(), "placeholder-subtitle"))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_content->setMaximumWidth(maxWidth);
    QVBoxLayout *stack = m_stack;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    if (m_imageName) {
        m_image = new QLabel;
        m_image->setObjectName(QStringLiteral("placeholder-image"));
        m_image->setAlignment(Qt::AlignCenter);
        stack->addWidget(m_image);
    }
    stack->addSpacing(imageSpacing);

    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    m_title->setFont(titleFont);
    m_title->setMaximumWidth(titleMaxWidth);
    auto *titleRow = new QHBoxLayout; // centres the narrower title
    titleRow->addStretch(1);
    titleRow->addWidget(m_title, 100);
    titleRow->addStretch(1);
    stack->addLayout(titleRow);
    m_subtitleSpace->setFixedHeight(subtitleSpacing);
    stack->addWidget(m_subtitleSpace);
    stack->addWidget(m_subtitle);
    setTexts(title, subtitle);

    // Centred by stretches rather than alignment flags, which would keep the
    // wrapped labels from getting their height for the offered width.
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_content);
    row->addStretch();
    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();
    applySecondaryColour();
}

void PlaceholderView::setTexts(const QString &title, const std::optional<QString> &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle.value_or(QString()));
    m_subtitleSpace->setVisible(subtitle.has_value());
    m_subtitle->setVisible(subtitle.has_value());
}

QString PlaceholderView::title() const
{
    return m_title->text();
}

std::optional<QString> PlaceholderView::subtitle() const
{
    if (m_subtitle->isHidden())
        return std::nullopt;
    return m_subtitle->text();
}

void PlaceholderView::setFooter(QWidget *footer)
{
    m_stack->addWidget(footer);
}

void PlaceholderView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applySecondaryColour();
    QWidget::changeEvent(event);
}

// Only the children take the secondary colour, so that this view's own
// palette keeps following the application's (a switch to a dark palette
// arrives here as a palette change).
void PlaceholderView::applySecondaryColour()
{
    for (QLabel *label : {m_title, m_subtitle})
        applySecondaryTextColour(*label, *this);
    if (m_image)
        m_image->setPixmap(symbolPixmap(*m_imageName, m_iconSize, devicePixelRatioF()));
}
