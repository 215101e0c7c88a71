#pragma once

#include <QPixmap>
#include <QUrl>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QVariantAnimation;

// The About window's footer: the maker's copyright line, which gives way to
// the maker's logo while the pointer rests on the footer; a click opens the
// maker's web site. Without a logo the footer shows only its background.
class AboutFooter : public QWidget
{
    Q_OBJECT

public:
    AboutFooter(const QUrl &companyURL, const QString &copyright, const QPixmap &logo, QWidget *parent = nullptr);

    [[nodiscard]] bool isHovering() const noexcept { return m_hovering; }
    void setHovering(bool hovering);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl m_companyURL;
    QLabel *m_logo = nullptr;
    QLabel *m_copyright = nullptr;
    QGraphicsOpacityEffect *m_logoOpacity = nullptr;
    QGraphicsOpacityEffect *m_copyrightOpacity = nullptr;
    QVariantAnimation *m_animation = nullptr;
    bool m_hovering = false;
};
