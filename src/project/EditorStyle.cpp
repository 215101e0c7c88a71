/*
 * Supplies the editor's font and colours: the font is built once and kept, while colours are asked
 * of AppColor on each call.
 */
#include "EditorStyle.h"

#include "AppColor.h"

#include <QFontDatabase>

const QFont &EditorStyle::font()
{
    static const QFont font = [] {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The fixed-pitch font may come with a size of its own, so the general font's size is
        // applied.
        fixed.setPointSizeF(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
        fixed.setWeight(QFont::Medium);
        return fixed;
    }();
    return font;
}

QColor EditorStyle::textColor()
{
    return AppColor::label();
}

QColor EditorStyle::backgroundColor()
{
    return AppColor::textBackground();
}

QColor EditorStyle::statementFocusColor()
{
    return statementFocusColor(AppColor::currentScheme());
}

QColor EditorStyle::statementFocusColor(AppColor::Scheme scheme)
{
    QColor colour = AppColor::selectedTextBackground(scheme);
    colour.setAlphaF(0.25f);
    return colour;
}
