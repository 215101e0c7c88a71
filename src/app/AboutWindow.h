#pragma once

#include <QWidget>

// The About window (identifier "about"), titled "About " and the application
// name, sized to its content, without menus. GUI thread.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto identifier = "about";
    static constexpr int maxWidth = 300;
    static constexpr int maxHeight = 340;

    AboutWindow();
};
