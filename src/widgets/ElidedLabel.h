#pragma once

#include <QWidget>

#include <optional>

// One line of plain text, cut with an ellipsis (at the tail unless told
// otherwise) when it does not fit. Its size hint is the whole text, its minimum a few characters.
class ElidedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] Qt::TextElideMode elideMode() const noexcept { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode);
    // The text as it is drawn at the current width.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] bool isElided() const { return shownText() != m_text; }
    // Lets the label keep its own tooltip: `help` while the whole text shows,
    // the whole text followed by `help` while it is cut.
    void setHelpToolTip(const QString &help);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();

    QString m_text;
    std::optional<QString> m_help;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
