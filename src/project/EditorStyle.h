#pragma once

#include "AppColor.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>

// The SQL editor's text style. GUI thread; the font needs a GUI application.
class EditorStyle
{
public:
    // Text container inset, horizontal and vertical.
    [[nodiscard]] static QSizeF textContainerInset() { return {4.0, 4.0}; }
    [[nodiscard]] static QRectF defaultFrame() { return {0, 0, 800, 600}; }
    // The fixed-pitch system font at the system font size, medium weight.
    [[nodiscard]] static const QFont &font();
    [[nodiscard]] static QColor textColor();
    // The same colour in both schemes: the platform's text background.
    [[nodiscard]] static QColor backgroundColor();
    // The selected-text background at alpha 0.25.
    [[nodiscard]] static QColor statementFocusColor();
    [[nodiscard]] static QColor statementFocusColor(AppColor::Scheme scheme);
};
