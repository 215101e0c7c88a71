#pragma once

#include "License.h"

#include <QWidget>

#include <functional>

// One line under a library: "License:", a document symbol and the licence's
// name, a link to its text on the web when it has an address; then, when the
// program ships the licence's text, a link that shows it.
class LicenseView : public QWidget
{
    Q_OBJECT

public:
    // `showText` is asked to show the shipped text, with the licence's name.
    LicenseView(const License &license, std::function<void(const QString &name, const QString &text)> showText,
                QWidget *parent = nullptr);
};
