/*
 * Paints a hex dump line by line and keeps a selection of whole lines. The value of the vertical
 * scroll bar is the index of the first line shown, and painting and hit testing both start from
 * it. paintEvent() asks m_lines for the text of the visible range alone. Mouse and keyboard set
 * m_anchor and m_selectionEnd, and since either may be the smaller, the readers sort the two
 * first.
 */
#include "BlobHexView.h"

#include "project/AppColor.h"
#include "project/EditorStyle.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

// The editor's text container inset.
int inset()
{
    return int(EditorStyle::textContainerInset().width());
}

} // namespace

BlobHexView::BlobHexView(QByteArray data, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_lines(std::move(data))
    , m_textColour(AppColor::currentScheme() == AppColor::Scheme::dark ? QColor(Qt::white) : AppColor::gray())
{
    setObjectName(QStringLiteral("blob-hex-view"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setFont(EditorStyle::font());
    viewport()->setFont(EditorStyle::font());
    viewport()->setCursor(Qt::IBeamCursor);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Base, EditorStyle::backgroundColor());
    // The viewport fills itself with this colour before paintEvent() runs, which is why that
    // method draws just the highlight and the text.
    viewport()->setPalette(colours);
    viewport()->setAutoFillBackground(true);
    resize(EditorStyle::defaultFrame().size().toSize());
    // A hidden widget gets its resize event only when it is shown, so the range is set here for
    // use before that.
    updateScrollRange();
}

int BlobHexView::lineHeight() const
{
    return QFontMetrics(EditorStyle::font()).lineSpacing();
}

qsizetype BlobHexView::firstVisibleLine() const
{
    return verticalScrollBar()->value();
}

// Rounds up, so that a line cut off at the bottom is drawn as well: 100 pixels between the insets
// and lines of 16 give (100 + 15) / 16 = 7 rows. Near the end of the dump the lines that remain
// are the limit, and an empty BLOB gives 0.
qsizetype BlobHexView::visibleLineCount() const
{
    const int height = std::max(0, viewport()->height() - 2 * inset());
    const qsizetype rows = (height + lineHeight() - 1) / lineHeight();
    return std::min(rows, std::max<qsizetype>(0, lineCount() - firstVisibleLine()));
}

qsizetype BlobHexView::lineAt(int y) const
{
    const qsizetype line = firstVisibleLine() + std::max(0, y - inset()) / lineHeight();
    return std::clamp<qsizetype>(line, 0, std::max<qsizetype>(0, lineCount() - 1));
}

void BlobHexView::updateScrollRange()
{
    const int fullRows = std::max(1, (viewport()->height() - 2 * inset()) / lineHeight());
    // Scrolling counts lines, so the range stays within an int for any BLOB
    // SQLite can hold.
    const qsizetype maximum = std::max<qsizetype>(0, lineCount() - fullRows);
    verticalScrollBar()->setRange(0, int(std::min<qsizetype>(maximum, INT_MAX)));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(fullRows);
}

void BlobHexView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void BlobHexView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QFontMetrics metrics(EditorStyle::font());
    const qsizetype first = firstVisibleLine();
    const qsizetype count = visibleLineCount();
    // One block of text for the visible lines. The loop below cuts it at line feeds and relies on
    // one after each line, the last included.
    const QByteArray text = m_lines.text(first, count);
    // Counts lines per paint, so a repaint of the same lines adds them again.
    m_formattedLines += count;

    // Line indexes start at 0, so the range -1 to -1 matches no line when nothing is selected.
    qsizetype selectionFirst = -1;
    qsizetype selectionLast = -1;
    if (m_anchor) {
        selectionFirst = std::min(*m_anchor, m_selectionEnd);
        selectionLast = std::max(*m_anchor, m_selectionEnd);
    }
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightedText = palette().color(QPalette::HighlightedText);

    qsizetype start = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype end = text.indexOf('\n', start);
        const QString line = QString::fromLatin1(text.constData() + start, end - start);
        start = end + 1;
        // Measured from the first visible line and not from the start of the dump, so the pixel
        // position stays small for a BLOB of whatever size.
        const int top = inset() + int(i) * metrics.lineSpacing();
        const qsizetype lineIndex = first + i;
        const bool selected = lineIndex >= selectionFirst && lineIndex <= selectionLast;
        if (selected) {
            painter.fillRect(QRect(0, top, viewport()->width(), metrics.lineSpacing()), highlight);
            painter.setPen(highlightedText);
        } else {
            painter.setPen(m_textColour);
        }
        // drawText() takes the baseline, hence the ascent added to the top of the row.
        painter.drawText(QPoint(inset(), top + metrics.ascent()), line);
    }
}

QString BlobHexView::selectedText() const
{
    if (!m_anchor)
        return {};
    const qsizetype first = std::min(*m_anchor, m_selectionEnd);
    const qsizetype last = std::max(*m_anchor, m_selectionEnd);
    return QString::fromLatin1(m_lines.text(first, last - first + 1));
}

qsizetype BlobHexView::selectedLineCount() const
{
    return m_anchor ? std::max(*m_anchor, m_selectionEnd) - std::min(*m_anchor, m_selectionEnd) + 1 : 0;
}

bool BlobHexView::copySelection()
{
    const qsizetype lines = selectedLineCount();
    if (lines == 0)
        return false;
    // Checked before the text is formatted, so a refused copy costs nothing. Exactly
    // maximumCopiedLines is still copied.
    if (lines > maximumCopiedLines) {
        const QLocale locale;
        auto *alert = new QMessageBox(this);
        alert->setObjectName(QStringLiteral("blob-hex-copy-alert"));
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setIcon(QMessageBox::Information);
        alert->setWindowTitle(tr("Copy"));
        alert->setText(tr("The selection is too large to copy"));
        alert->setInformativeText(tr("%1 lines are selected; at most %2 lines (%3 bytes of the BLOB) can be copied. "
                                     "Select fewer lines, or save the whole BLOB with Export.")
                                      .arg(locale.toString(lines), locale.toString(maximumCopiedLines),
                                           locale.toString(maximumCopiedLines * HexDumpLines::bytesPerLine)));
        alert->setTextFormat(Qt::PlainText);
        alert->addButton(tr("OK"), QMessageBox::AcceptRole);
        alert->setWindowModality(Qt::WindowModal);
        alert->open();
        return false;
    }
    // The dump is ASCII: its bytes go to the clipboard as they are, without
    // a second, UTF-16 copy.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), m_lines.text(std::min(*m_anchor, m_selectionEnd), lines));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void BlobHexView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::SelectAll) {
        // With an empty dump the last index would be -1, so the selection stays unset.
        if (lineCount() > 0) {
            m_anchor = 0;
            m_selectionEnd = lineCount() - 1;
            viewport()->update();
        }
    } else if (event == QKeySequence::Copy) {
        copySelection();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void BlobHexView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || lineCount() == 0)
        return QAbstractScrollArea::mousePressEvent(event);
    const qsizetype line = lineAt(event->position().toPoint().y());
    if (!(event->modifiers() & Qt::ShiftModifier) || !m_anchor)
        m_anchor = line;
    m_selectionEnd = line;
    viewport()->update();
}

void BlobHexView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_anchor)
        return QAbstractScrollArea::mouseMoveEvent(event);
    const int y = event->position().toPoint().y();
    // Dragging past an edge scrolls one line per move event. This comes before lineAt(), which
    // reads the new scroll position, so the selection follows the line just revealed.
    if (y < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (y > viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    m_selectionEnd = lineAt(y);
    viewport()->update();
}
