#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

// The "questionmark.circle" symbol beside an option: while the pointer rests
// on it, a popover 500 pixels wide shows the option's help. The popover stays
// while the pointer moves over to it, so that its links can be clicked, and
// closes shortly after the pointer has left both. The help text keeps its line
// breaks and lines as written; `code` spans and [title](address) links are
// rendered. A click on the symbol does nothing. GUI thread.
class HelpPopoverIcon : public QLabel
{
    Q_OBJECT

public:
    static constexpr int popoverWidth = 500;
    // How long the popover waits for the pointer to come back.
    static constexpr int closeDelayMs = 300;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPopover();
    void hidePopover();

    QString m_helpText;
    QPointer<QLabel> m_popover;
    QTimer *m_closeTimer;
};
