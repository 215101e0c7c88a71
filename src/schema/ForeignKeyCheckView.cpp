/*
 * Builds a one-line warning from a check result that is either a list of violations or an error
 * text. The constructor settles the content once: an empty list hides the widget, a filled one
 * gives a count, and an error text is kept in m_error. Entering with the pointer opens a separate
 * window with that error and leaving deletes it, so a result without an error text opens none.
 */
#include "ForeignKeyCheckView.h"

#include "SchemaTexts.h"

#include "widgets/SymbolIcon.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

ForeignKeyCheckView::ForeignKeyCheckView(const QString &table, const SchemaDetailViewModel::ForeignKeyCheck &check,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("foreign-key-check"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 0, 0);
    row->setSpacing(4);
    const auto *violations = std::get_if<QList<ForeignKeyViolation>>(&check);
    // The early return leaves m_text null and m_error empty; text() and showPopover() test for
    // exactly that.
    if (violations && violations->isEmpty()) {
        hide();
        return;
    }
    auto *icon = new QLabel;
    const int side = fontMetrics().height();
    icon->setPixmap(
        symbolIcon(QStringLiteral("exclamationmark.triangle.fill")).pixmap(QSize(side, side), devicePixelRatioF()));
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("foreign-key-check-text"));
    if (violations) {
        m_text->setText(SchemaTexts::violations(violations->size()));
        setToolTip(SchemaTexts::violationsToolTip(table));
    } else {
        m_error = std::get<QString>(check);
        m_text->setText(SchemaTexts::invalidCheck());
        setToolTip(SchemaTexts::invalidCheckToolTip(table));
    }
    row->addWidget(icon);
    row->addWidget(m_text);
}

ForeignKeyCheckView::~ForeignKeyCheckView()
{
    // The popover has no parent, so Qt's cleanup of children would not delete it.
    delete m_popover;
}

QString ForeignKeyCheckView::text() const
{
    return m_text ? m_text->text() : QString();
}

void ForeignKeyCheckView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    showPopover();
}

void ForeignKeyCheckView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hidePopover();
}

// A tool-tip window rather than a popup: it takes neither the focus nor the
// mouse, so leaving the label still hides it.
void ForeignKeyCheckView::showPopover()
{
    if (m_error.isEmpty() || m_popover)
        return;
    auto *popover = new QLabel(m_error, nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    popover->setObjectName(QStringLiteral("foreign-key-check-popover"));
    // Plain text keeps characters such as < in the error from being read as markup.
    popover->setTextFormat(Qt::PlainText);
    popover->setWordWrap(true);
    popover->setMaximumWidth(500);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    popover->setFont(mono);
    popover->setStyleSheet(QStringLiteral("QLabel { color: #ff9500; background: palette(window);"
                                          " border: 1px solid palette(mid); padding: 10px; }"));
    popover->adjustSize();
    // The position is relative to this widget: at a height of 20 the popover starts at y = 24,
    // four pixels below the lower edge.
    popover->move(mapToGlobal(QPoint(0, height() + 4)));
    popover->show();
    m_popover = popover;
}

void ForeignKeyCheckView::hidePopover()
{
    // The QPointer becomes null with the delete, so the next enter can open a new popover.
    // Deleting null does nothing.
    delete m_popover;
}
