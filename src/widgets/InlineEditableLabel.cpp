/*
 * Stacks an icon-and-text row and a line edit, of which one shows at a time, with m_editing
 * telling which. A double click reaches beginEditing(), which loads the label into the field.
 * Return then arrives in submit() and focus changes in eventFilter(); both go through commit(),
 * which alone emits labelChanged(), and endEditing() brings the row back.
 */
#include "InlineEditableLabel.h"

#include "ElidedLabel.h"
#include "SymbolIcon.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedLayout>

InlineEditableLabel::InlineEditableLabel(const QString &label, const QString &systemImage, QWidget *parent)
    : QWidget(parent), m_label(label), m_layers(new QStackedLayout), m_labelRow(new QWidget),
      m_text(new ElidedLabel(label)), m_field(new QLineEdit)
{
    // As high as the text field, whichever of the two shows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("inline-editable-label-icon"));
    const int side = fontMetrics().height();
    icon->setPixmap(symbolIcon(systemImage).pixmap(QSize(side, side), devicePixelRatioF()));
    m_text->setObjectName(QStringLiteral("inline-editable-label-text"));

    auto *row = new QHBoxLayout(m_labelRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(icon);
    row->addWidget(m_text, 1);

    m_field->setObjectName(QStringLiteral("inline-editable-label-field"));
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::returnPressed, this, &InlineEditableLabel::submit);

    m_layers->setContentsMargins(0, 0, 0, 0);
    m_layers->addWidget(m_labelRow);
    m_layers->addWidget(m_field);
    setLayout(m_layers);
}

void InlineEditableLabel::setLabel(const QString &label)
{
    m_label = label;
    m_text->setText(label);
}

void InlineEditableLabel::beginEditing()
{
    if (m_editing)
        return;
    // Set before setFocus(), because the filter passes over a FocusIn while m_editing is false.
    m_editing = true;
    m_field->setText(m_label);
    m_layers->setCurrentWidget(m_field);
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->selectAll();
}

void InlineEditableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_editing) {
        beginEditing();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

bool InlineEditableLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && m_editing) {
        if (event->type() == QEvent::FocusIn) {
            // On opening, the field still equals the label and nothing happens; when the focus
            // returns from a popup or another window, this commits what was typed so far.
            commit();
        } else if (event->type() == QEvent::FocusOut) {
            // A popup (the field's own context menu) or another window taking
            // over leaves the field in charge; only a focus moving elsewhere
            // in the window ends editing.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                commit();
                endEditing();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InlineEditableLabel::commit()
{
    const QString title = m_field->text();
    // With the label "Main", neither "  " nor "Main" emits anything, while "Main " is taken with
    // its space.
    if (title.trimmed().isEmpty() || title == m_label)
        return;
    // Stored before the signal, so that a slot asking label() gets the new title.
    setLabel(title);
    emit labelChanged(title);
}

void InlineEditableLabel::submit()
{
    commit();
    if (!m_field->text().trimmed().isEmpty())
        endEditing();
}

void InlineEditableLabel::endEditing()
{
    if (!m_editing)
        return;
    // Cleared before the field is hidden: losing the focus that way sends a FocusOut, which would
    // otherwise commit and end editing again.
    m_editing = false;
    // Read before the switch takes the focus away. Only a field that still has it, as after
    // Return, hands it to this widget; a focus already gone elsewhere stays there.
    const bool hadFocus = m_field->hasFocus();
    m_layers->setCurrentWidget(m_labelRow);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}
