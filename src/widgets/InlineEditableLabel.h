#pragma once

#include <QWidget>

class ElidedLabel;
class QLabel;
class QLineEdit;
class QStackedLayout;

// A label with a symbol that a double click turns into a text field. The
// typed text is committed (as typed, untrimmed) whenever it is not blank:
// when editing starts or ends, and on Return, which also closes the field.
// Return on a blank text keeps the field open; losing the focus closes it,
// keeping the last committed label. The owner holds the label: it sets it
// with setLabel() and hears commits through labelChanged(). GUI thread.
class InlineEditableLabel : public QWidget
{
    Q_OBJECT

public:
    InlineEditableLabel(const QString &label, const QString &systemImage, QWidget *parent = nullptr);

    [[nodiscard]] QString label() const { return m_label; }
    // Shows a label given by the owner; no labelChanged().
    void setLabel(const QString &label);

    [[nodiscard]] bool isEditing() const { return m_editing; }
    // Opens the text field with the label in it and gives it the focus, as
    // a double click does.
    void beginEditing();

signals:
    // A commit changed the label.
    void labelChanged(const QString &label);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commit();
    void submit();
    void endEditing();

    QString m_label;
    bool m_editing = false;
    QStackedLayout *m_layers;
    QWidget *m_labelRow;
    ElidedLabel *m_text;
    QLineEdit *m_field;
};
