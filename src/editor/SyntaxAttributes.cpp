#include "SyntaxAttributes.h"

#include "project/ColorContrast.h"
#include "project/EditorStyle.h"

#include <array>
#include <string>

namespace SyntaxAttributes {

namespace {

constexpr auto editorFont = "editor";
// A double line drawn with a dot pattern.
constexpr std::int64_t doubleDottedUnderline = 0x09 | textUnderlinePatternDot;

// Operators and punctuation: dark gray on the light background; on the dark
// one a gray as far from the background as dark gray is from white, since
// dark gray itself all but disappears there.
QColor operatorGray(AppColor::Scheme scheme)
{
    return scheme == AppColor::Scheme::dark ? QColor(170, 170, 170) : AppColor::darkGray();
}

// The desktop's link colour, lighter on the dark background.
QColor linkColour(AppColor::Scheme scheme)
{
    return scheme == AppColor::Scheme::dark ? QColor(65, 156, 255) : QColor(0, 104, 218);
}

TextColor textColor(const QColor &colour)
{
    return TextColor{std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue()),
                     std::uint8_t(colour.alpha())};
}

TextAttributes coloured(const QColor &colour)
{
    TextAttributes attributes;
    attributes.set(TextAttributeName::font, std::string(editorFont));
    attributes.set(TextAttributeName::foregroundColor, textColor(colour));
    return attributes;
}

// The platform colours are made for controls, not for text on the editor's
// background: each is darkened (light scheme) or lightened (dark scheme) just
// enough to be read on the editor and inside the statement mark.
TextAttributes readable(const QColor &colour, AppColor::Scheme scheme)
{
    const QColor background = AppColor::textBackground(scheme);
    const QColor mark = ColorContrast::over(EditorStyle::statementFocusColor(scheme), background);
    return coloured(ColorContrast::readable(colour, {background, mark}, minimumContrast));
}

} // namespace

TextAttributes forType(SyntaxType type, AppColor::Scheme scheme)
{
    switch (type) {
    case SyntaxType::comment:
        return readable(AppColor::gray(), scheme);
    case SyntaxType::identifier:
    case SyntaxType::keyword:
        return readable(AppColor::brand(), scheme);
    case SyntaxType::function:
        return readable(AppColor::systemTeal(scheme), scheme);
    case SyntaxType::number:
        return readable(AppColor::systemGray(scheme), scheme);
    case SyntaxType::string:
    case SyntaxType::pragma:
        return readable(AppColor::systemIndigo(scheme), scheme);
    case SyntaxType::operator_:
    case SyntaxType::punctuation:
        return readable(operatorGray(scheme), scheme);
    case SyntaxType::variable:
        return readable(AppColor::label(scheme), scheme);
    case SyntaxType::column:
        return readable(AppColor::systemBlue(scheme), scheme);
    case SyntaxType::type:
    case SyntaxType::schema:
        return readable(AppColor::systemOrange(scheme), scheme);
    case SyntaxType::blob:
        return readable(AppColor::systemRed(scheme), scheme);
    case SyntaxType::unknown:
    case SyntaxType::object:
        break;
    }
    return {};
}

TextAttributes tableLink(AppColor::Scheme scheme)
{
    TextAttributes attributes = coloured(AppColor::label(scheme));
    attributes.set(TextAttributeName::link, std::string(openTableLink));
    attributes.set(TextAttributeName::underlineColor, textColor(linkColour(scheme)));
    attributes.set(TextAttributeName::toolTip, std::string(openTableToolTip));
    return attributes;
}

TextAttributes object(AppColor::Scheme scheme)
{
    TextAttributes attributes = coloured(AppColor::label(scheme));
    attributes.set(TextAttributeName::underlineColor, textColor(AppColor::red()));
    attributes.set(TextAttributeName::underlineStyle, doubleDottedUnderline);
    return attributes;
}

AttributeProvider provider(std::function<bool(const QString &)> isEntity, AppColor::Scheme scheme)
{
    std::array<TextAttributes, 16> byType;
    for (const SyntaxType type : allSyntaxTypes())
        byType[std::size_t(type)] = forType(type, scheme);
    return [byType, link = tableLink(scheme), other = object(scheme),
            isEntity = std::move(isEntity)](SyntaxType type, const CaptureTextFunction &captureText) {
        if (type != SyntaxType::object)
            return byType[std::size_t(type)];
        if (isEntity && isEntity(QString::fromStdU16String(captureText())))
            return link;
        return other;
    };
}

} // namespace SyntaxAttributes
