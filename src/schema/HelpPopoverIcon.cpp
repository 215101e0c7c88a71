/*
 * Opens a help window beside a symbol on hover and closes it after a delay, using one timer for
 * both. Leaving the symbol or the window starts the timer and entering either stops it, so
 * crossing from one to the other in time keeps the window open. The symbol's events arrive through
 * its own handlers, the window's through the event filter that showPopover installs.
 */
#include "HelpPopoverIcon.h"

#include "widgets/SymbolIcon.h"

#include <QEvent>
#include <QRegularExpression>

HelpPopoverIcon::HelpPopoverIcon(QString helpText, QWidget *parent)
    : QLabel(parent)
    , m_helpText(std::move(helpText))
    , m_closeTimer(new QTimer(this))
{
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(closeDelayMs);
    connect(m_closeTimer, &QTimer::timeout, this, &HelpPopoverIcon::hidePopover);
    const int side = fontMetrics().height();
    setPixmap(symbolIcon(QStringLiteral("questionmark.circle")).pixmap(QSize(side, side), devicePixelRatioF()));
    setContentsMargins(4, 0, 0, 0);
}

HelpPopoverIcon::~HelpPopoverIcon()
{
    // The popover is a window without a parent, so it has to be deleted here.
    delete m_popover;
}

QString HelpPopoverIcon::toHtml(const QString &helpText)
{
    // Escaping comes first. Done later, it would also escape the tags inserted below.
    QString html = helpText.toHtmlEscaped();
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    html.replace(code, QStringLiteral("<code>\\1</code>"));
    // [Docs](page) becomes a link titled Docs that leads to page. The address ends at the first
    // closing parenthesis, and a link whose address contains a space is left as written.
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]+)\\]\\(([^)\\s]+)\\)"));
    html.replace(link, QStringLiteral("<a href=\"\\2\">\\1</a>"));
    // Rich text would fold a newline into a space, so each becomes an explicit break.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

void HelpPopoverIcon::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    // A pointer that returns before the timeout keeps the popover already open, as showPopover
    // does nothing while one exists.
    m_closeTimer->stop();
    showPopover();
}

void HelpPopoverIcon::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_closeTimer->start();
}

bool HelpPopoverIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popover) {
        if (event->type() == QEvent::Enter)
            m_closeTimer->stop();
        else if (event->type() == QEvent::Leave)
            m_closeTimer->start();
    }
    // The events are only observed, not consumed, so the popover still handles them itself.
    return QLabel::eventFilter(watched, event);
}

// A tool-tip window: it never takes the focus. The pointer may move into it
// (the way there crosses no other widget) to follow a link.
void HelpPopoverIcon::showPopover()
{
    if (m_popover)
        return;
    auto *popover = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    popover->setObjectName(QStringLiteral("help-popover"));
    popover->setTextFormat(Qt::RichText);
    popover->setText(toHtml(m_helpText));
    popover->setWordWrap(true);
    popover->setOpenExternalLinks(true);
    popover->setFixedWidth(popoverWidth);
    popover->setStyleSheet(QStringLiteral("QLabel { background: palette(window); color: palette(window-text);"
                                          " border: 1px solid palette(mid); padding: 10px; }"));
    popover->adjustSize();
    popover->move(mapToGlobal(QPoint(width(), 0)));
    popover->installEventFilter(this);
    popover->show();
    m_popover = popover;
}

void HelpPopoverIcon::hidePopover()
{
    m_closeTimer->stop();
    // A label being destroyed still sends events; this filter must not take
    // them for a label any more.
    if (m_popover)
        m_popover->removeEventFilter(this);
    delete m_popover;
}
