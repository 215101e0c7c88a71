#pragma once

#include <QString>

#include <functional>

// One button of an alert a view model asks its view to present. The view
// calls `action` when the button is pressed and then closes the alert.
struct AlertButton {
    enum class Role {
        normal,
        defaultAction,
        destructive,
        cancel,
    };

    QString label;
    Role role = Role::normal;
    std::function<void()> action;
};
