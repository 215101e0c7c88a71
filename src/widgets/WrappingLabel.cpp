/*
 * Breaks, measures and paints the text itself, so that it can stop after a fixed number of lines
 * and elide the last one. visibleLines() does the breaking with QTextLayout and hands the last
 * permitted line to lastLine(). The height calculation and the painting both go through
 * visibleLines(), so they agree on the lines for a given width. Nothing is cached: each call lays
 * the text out anew.
 */
#include "WrappingLabel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

WrappingLabel::WrappingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The font of the platform's text fields, whatever the cell's parent uses.
    setFont(QApplication::font("QLineEdit"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString WrappingLabel::lastLine(const QString &rest, int width) const
{
    const QChar ellipsis(0x2026);
    const qsizetype lineEnd = rest.indexOf(QChar::LineSeparator);
    // Without a separator lineEnd is -1, and left() then returns the whole rest.
    const QString paragraph = rest.left(lineEnd).trimmed();
    // Blank lines at the end do not count as more text and bring no ellipsis.
    const bool moreFollows = lineEnd >= 0 && !rest.mid(lineEnd).trimmed().isEmpty();
    const QFontMetrics metrics = fontMetrics();
    if (!moreFollows)
        return metrics.elidedText(paragraph, Qt::ElideRight, width);
    // Later paragraphs are cut off: the ellipsis shows even when this one fits.
    QString shown = paragraph;
    // Drops characters from the end until the ellipsis fits too; in a very narrow label the
    // ellipsis alone remains.
    while (!shown.isEmpty() && metrics.horizontalAdvance(shown + ellipsis) > width)
        shown.chop(1);
    return shown.trimmed() + ellipsis;
}

QStringList WrappingLabel::visibleLines(int width) const
{
    if (width < 0)
        width = contentsRect().width() - 2 * margin();
    width = std::max(width, 1);
    // QTextLayout breaks lines at the Unicode line separator, not at LF.
    QString source = text();
    // The pair has to go first: replaced one by one, CR and LF would turn "a\r\nb" into two breaks
    // with an empty line between them.
    source.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    source.replace(QLatin1Char('\n'), QChar::LineSeparator);
    source.replace(QLatin1Char('\r'), QChar::LineSeparator);
    if (source.isEmpty())
        return {};

    QTextLayout layout(source, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a maximum of 3, two finished lines make this the third. lastLine() gets all the
        // text from here on, not just what fits, since it has to know whether anything is cut off.
        if (lines.size() == maximumLineCount - 1) {
            lines.append(lastLine(source.mid(line.textStart()), width));
            break;
        }
        // The separator that ends a line is part of its text range, so it is taken out before
        // drawing.
        lines.append(source.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed());
    }
    layout.endLayout();
    return lines;
}

int WrappingLabel::heightForLines(int lines) const
{
    const QMargins margins = contentsMargins();
    return lines * fontMetrics().lineSpacing() + 2 * margin() + margins.top() + margins.bottom();
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right() - 2 * margin();
    // Empty text has no lines but still gets the height of one.
    return heightForLines(std::max<int>(1, int(visibleLines(inner).size())));
}

QSize WrappingLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    return {hint.width(), heightForWidth(hint.width())};
}

// One line is the least height, so a layout may make the label lower than its size hint.
QSize WrappingLabel::minimumSizeHint() const
{
    return {QLabel::minimumSizeHint().width(), heightForLines(1)};
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const int lineSpacing = fontMetrics().lineSpacing();
    int top = area.top();
    for (const QString &line : visibleLines(area.width())) {
        painter.drawText(QRect(area.left(), top, area.width(), lineSpacing),
                         int(QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask)),
                         line);
        top += lineSpacing;
    }
}

QLabel *makeWrappingLabel(QWidget *parent)
{
    return new WrappingLabel(parent);
}
