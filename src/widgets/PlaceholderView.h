#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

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

    // Changes the texts; no subtitle hides its line and the space above it.
    void setTexts(const QString &title, const std::optional<QString> &subtitle);
    [[nodiscard]] QString title() const;
    [[nodiscard]] std::optional<QString> subtitle() const;
    // Puts `footer` under the texts, inside the centred block; the view owns it.
    void setFooter(QWidget *footer);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applySecondaryColour();

    std::optional<QString> m_imageName;
    int m_iconSize;
    QWidget *m_content;
    QVBoxLayout *m_stack;
    QLabel *m_image = nullptr;
    QLabel *m_title;
    QWidget *m_subtitleSpace;
    QLabel *m_subtitle;
};
