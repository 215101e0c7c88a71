#pragma once

#include <QColor>

// The application's colours: the brand colour and fixed stand-ins for the
// platform colours the views use, with a light and a dark variant where the
// platform colour has them. Each is made once; GUI thread.
class AppColor
{
public:
    enum class Scheme { light, dark };

    [[nodiscard]] static const QColor &brand();
    [[nodiscard]] static QColor label(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor gray();
    [[nodiscard]] static QColor systemRed(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor systemGreen(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor systemIndigo(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor systemGray(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor darkGray();
    [[nodiscard]] static QColor systemOrange(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor systemBlue(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor systemTeal(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor red();
    // The toolkit-neutral standard gray and orange.
    [[nodiscard]] static QColor standardGray();
    [[nodiscard]] static QColor standardOrange();
    // The background of editable text and the selected-text background.
    [[nodiscard]] static QColor textBackground(Scheme scheme = currentScheme());
    [[nodiscard]] static QColor selectedTextBackground(Scheme scheme = currentScheme());

    // Dark when the application palette's window colour is dark; light
    // without a GUI application.
    [[nodiscard]] static Scheme currentScheme();
};
