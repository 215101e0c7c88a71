/*
 * Draws a warning bar model as a highlighted row with a message and a close button. A click does
 * not hide the row directly: it clears the model's show flag, and the model's change signal leads
 * to refresh(), which decides whether the row is visible.
 */
#include "WarningBarRow.h"

#include "WorkbenchTexts.h"
#include "project/WarningBar.h"
#include "widgets/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

WarningBarRow::WarningBarRow(WarningBar *bar, QWidget *parent)
    : QWidget(parent)
    , m_bar(bar)
    , m_message(new QLabel)
    , m_close(new QToolButton)
{
    setObjectName(WorkbenchObjectNames::warningBar);
    setFixedHeight(rowHeight);
    m_message->setObjectName(WorkbenchObjectNames::warningBarMessage);
    m_message->setTextFormat(Qt::PlainText);
    // QLabel draws its text in the WindowText colour, set to white here for the highlight
    // background that paintEvent() fills in.
    QPalette white = m_message->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_message->setPalette(white);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    m_close->setObjectName(WorkbenchObjectNames::warningBarClose);
    m_close->setIcon(symbolIcon(QStringLiteral("xmark")));
    m_close->setAutoRaise(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 0);
    layout->addStretch(1);
    layout->addWidget(m_message);
    layout->addStretch(1);
    layout->addWidget(divider);
    layout->addWidget(m_close);

    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_bar)
            m_bar->setShow(false);
    });
    if (bar) {
        connect(bar, &WarningBar::showChanged, this, &WarningBarRow::refresh);
        connect(bar, &WarningBar::messageChanged, this, &WarningBarRow::refresh);
    }
    refresh();
}

QString WarningBarRow::message() const
{
    return m_message->text();
}

void WarningBarRow::refresh()
{
    m_message->setText(m_bar ? m_bar->message() : QString());
    const bool shown = m_bar && m_bar->show();
    // A widget without a parent would open as a window of its own on show(), so show() is called
    // just for a row that has one.
    if (!shown)
        hide();
    else if (parentWidget())
        show();
    // A row made without a parent shows with the parent it is given.
}

void WarningBarRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is looked up at each paint, so a changed palette takes effect with the next one.
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
}
