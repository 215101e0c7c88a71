/*
 * Keeps a blank page, a bar and a message row in a stack and lets setState choose between them. A
 * message wins over progress, so an outcome replaces the bar even when the fraction is still above
 * 0. Hidden pages keep their last content, which is why a page is filled before it is brought
 * forward.
 */
#include "ExportProgressView.h"

#include "project/AppColor.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStackedLayout>

namespace {

// QProgressBar counts in whole numbers, so this sets how finely the bar moves: 0.1 percent a step.
constexpr int barSteps = 1000;

// `icon` multiplied with `tint`, its transparency kept.
QPixmap tinted(const QIcon &icon, int side, const QColor &tint)
{
    const QPixmap original = icon.pixmap(side, side);
    // Painted on a copy, because the untouched original serves as the mask below.
    QPixmap result = original;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(result.rect(), tint);
    // Multiplying with an opaque colour also fills the transparent pixels; this mode cuts the
    // result back to the icon's own alpha.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawPixmap(0, 0, original);
    return result;
}

} // namespace

ExportProgressView::ExportProgressView(QWidget *parent) : QWidget(parent)
{
    m_pages = new QStackedLayout(this);
    m_nothing = new QWidget(this);
    m_pages->addWidget(m_nothing);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("export-progress-bar"));
    m_bar->setRange(0, barSteps);
    m_bar->setTextVisible(false);
    m_pages->addWidget(m_bar);

    m_messageRow = new QWidget(this);
    auto *row = new QHBoxLayout(m_messageRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_icon = new QLabel(m_messageRow);
    m_icon->setObjectName(QStringLiteral("export-message-icon"));
    m_text = new QLabel(m_messageRow);
    m_text->setObjectName(QStringLiteral("export-message"));
    // Messages carry file names and error texts, and QLabel's automatic format could read markup
    // in them.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_icon);
    row->addWidget(m_text, 1);
    m_pages->addWidget(m_messageRow);
    setState(0.0, std::nullopt);
}

void ExportProgressView::setState(double progress, const std::optional<Message> &message)
{
    if (message) {
        const bool error = message->type == Message::MessageType::error;
        m_icon->setVisible(error);
        if (error) {
            // Makes the icon as tall as one line of the message.
            const int side = m_text->fontMetrics().height();
            m_icon->setPixmap(tinted(symbolIcon(QStringLiteral("exclamationmark.triangle.fill")), side,
                                     AppColor::systemOrange()));
        }
        QPalette palette = m_text->palette();
        // The normal colour is set explicitly because an earlier error may have left the label
        // orange; it comes from this widget, whose palette is not changed here.
        palette.setColor(QPalette::WindowText, error ? AppColor::systemOrange() : this->palette().color(QPalette::WindowText));
        m_text->setPalette(palette);
        m_text->setText(message->content);
        m_pages->setCurrentWidget(m_messageRow);
    } else if (progress > 0.0) {
        // Rounds to the nearest step: 0.0004 gives 0 and 0.0006 gives 1.
        m_bar->setValue(int(progress * barSteps + 0.5));
        m_pages->setCurrentWidget(m_bar);
    } else {
        m_pages->setCurrentWidget(m_nothing);
    }
}
