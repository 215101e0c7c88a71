#pragma once

#include <QLabel>
#include <QPointer>

// The "questionmark.circle" symbol beside an option: while the pointer rests
// on it, a popover 500 pixels wide shows the option's help. The help text
// keeps its line breaks and lines as written; `code` spans and
// [title](address) links are rendered. A click does nothing. GUI thread.
class HelpPopoverIcon : public QLabel
{
    Q_OBJECT

public:
    static constexpr int popoverWidth = 500;

    explicit HelpPopoverIcon(QString helpText, QWidget *parent = nullptr);
    ~HelpPopoverIcon() override;

    [[nodiscard]] const QString &helpText() const noexcept { return m_helpText; }
    // The popover while it is shown, else null.
    [[nodiscard]] QLabel *popover() const { return m_popover; }

    // The help as rich text: escaped, line breaks kept, code spans and
    // links rendered.
    [[nodiscard]] static QString toHtml(const QString &helpText);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showPopover();
    void hidePopover();

    QString m_helpText;
    QPointer<QLabel> m_popover;
};
