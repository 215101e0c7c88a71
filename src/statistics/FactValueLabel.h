#pragma once

#include <QWidget>

// A fact's value on one line in the monospaced body font, cut in the middle
// with an ellipsis when it does not fit; the whole value is its tooltip,
// followed by the row's own help text when it has one. GUI thread.
class FactValueLabel : public QWidget
{
    Q_OBJECT

public:
    explicit FactValueLabel(const QString &text, const QString &help = {}, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    // The text as drawn at the current width.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
