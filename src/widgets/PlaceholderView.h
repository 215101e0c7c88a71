#pragma once

#include <QWidget>

#include <optional>

class QLabel;

// The empty or failed state of an area: an optional symbol, a title in a
// larger font and an optional subtitle, centred, in the secondary text
// colour, at most maxWidth pixels wide and as high as the area. GUI thread.
class PlaceholderView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int titleMaxWidth = 400;
    static constexpr int imageSpacing = 8;
    static constexpr int subtitleSpacing = 10;

    PlaceholderView(const std::optional<QString> &imageName, const QString &title,
                    const std::optional<QString> &subtitle, int iconSize, int maxWidth, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applySecondaryColour();

    std::optional<QString> m_imageName;
    int m_iconSize;
    QWidget *m_content;
    QLabel *m_image = nullptr;
    QLabel *m_title;
    QLabel *m_subtitle = nullptr;
};
