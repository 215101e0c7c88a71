#pragma once

#include <QWidget>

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

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
