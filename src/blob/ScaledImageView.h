#pragma once

#include <QImage>
#include <QWidget>

// Draws an image as large as the view allows, keeping its aspect ratio,
// centred. GUI thread.
class ScaledImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ScaledImageView(QImage image, QWidget *parent = nullptr);

    [[nodiscard]] const QImage &image() const { return m_image; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
