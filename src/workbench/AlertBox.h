#pragma once

#include "execution/AlertMessage.h"

#include <QMessageBox>

#include <functional>
#include <optional>

// Presents an AlertMessage as a window-modal message box over `parent`'s
// window: its title, its text and its two buttons in order, each in the
// role it asks for. A pressed button first calls `closed` (the owner forgets
// the alert), then the button's action. GUI thread.
class AlertBox
{
public:
    [[nodiscard]] static QMessageBox *open(QWidget *parent, const AlertMessage &alert, std::function<void()> closed);

    // The message with the buttons an alert gets when it names none: "OK"
    // as the default button and a cancel button, both without an action.
    [[nodiscard]] static AlertMessage withDefaultButtons(const QString &title, const QString &message,
                                                         std::optional<AlertButton> primary = std::nullopt,
                                                         std::optional<AlertButton> secondary = std::nullopt);
};
