#include "WorkbenchPlaceholderView.h"

#include "KeyboardShortcutPanel.h"
#include "widgets/SymbolIcon.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget *fixedSpace(int height, QWidget *parent)
{
    auto *space = new QWidget(parent);
    space->setFixedHeight(height);
    return space;
}

} // namespace

WorkbenchPlaceholderView::WorkbenchPlaceholderView(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_subtitleSpace(fixedSpace(10, this))
    , m_subtitle(new QLabel(this))
    , m_panel(new KeyboardShortcutPanel(this))
{
    setObjectName(QStringLiteral("workbench-placeholder"));
    m_icon->setObjectName(QStringLiteral("placeholder-icon"));
    m_icon->setPixmap(symbolIcon(QStringLiteral("books.vertical")).pixmap(iconSize, iconSize));
    m_icon->setAlignment(Qt::AlignCenter);

    m_title->setObjectName(QStringLiteral("placeholder-title"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMaximumWidth(titleMaximumWidth);
    m_title->setTextFormat(Qt::PlainText);

    m_subtitle->setObjectName(QStringLiteral("placeholder-subtitle"));
    m_subtitle->setWordWrap(true);
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setTextFormat(Qt::PlainText);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedWidth(titleMaximumWidth);
    m_panel->setFixedHeight(panelHeight);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(fixedSpace(8, this));
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_subtitleSpace);
    layout->addWidget(m_subtitle, 0, Qt::AlignHCenter);
    layout->addWidget(fixedSpace(40, this));
    layout->addWidget(divider, 0, Qt::AlignHCenter);
    layout->addWidget(m_panel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    applyColours();
    setTexts(QString(), std::nullopt);
}

void WorkbenchPlaceholderView::setTexts(const QString &title, const std::optional<QString> &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle.value_or(QString()));
    m_subtitleSpace->setVisible(subtitle.has_value());
    m_subtitle->setVisible(subtitle.has_value());
}

QString WorkbenchPlaceholderView::title() const
{
    return m_title->text();
}

std::optional<QString> WorkbenchPlaceholderView::subtitle() const
{
    if (m_subtitle->isHidden())
        return std::nullopt;
    return m_subtitle->text();
}

void WorkbenchPlaceholderView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

void WorkbenchPlaceholderView::applyColours()
{
    // Everything in the secondary text colour.
    QPalette secondary = palette();
    const QColor colour = secondary.color(QPalette::PlaceholderText);
    if (secondary.color(QPalette::WindowText) == colour)
        return;
    secondary.setColor(QPalette::WindowText, colour);
    for (QWidget *child : findChildren<QWidget *>())
        child->setPalette(secondary);
}
