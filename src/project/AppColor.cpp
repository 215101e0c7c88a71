/*
 * Answers colour requests from fixed RGB values. Colours with two variants go through pick, which
 * chooses by the scheme passed in; callers that pass none get currentScheme, evaluated at each
 * call. A colour already fetched therefore does not follow a later palette change.
 */
#include "AppColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor pick(AppColor::Scheme scheme, QColor light, QColor dark)
{
    return scheme == AppColor::Scheme::dark ? dark : light;
}

} // namespace

const QColor &AppColor::brand()
{
    // Parsed from text once and then shared, which is why this one is returned by reference.
    static const QColor colour(QStringLiteral("#b01d87"));
    return colour;
}

QColor AppColor::label(Scheme scheme)
{
    // Alpha 217 of 255 is about 85 % opaque, so the background shows through slightly.
    return pick(scheme, QColor(0, 0, 0, 217), QColor(255, 255, 255, 217));
}

QColor AppColor::gray()
{
    return QColor(128, 128, 128);
}

QColor AppColor::systemRed(Scheme scheme)
{
    return pick(scheme, QColor(255, 59, 48), QColor(255, 69, 58));
}

QColor AppColor::systemGreen(Scheme scheme)
{
    return pick(scheme, QColor(52, 199, 89), QColor(48, 209, 88));
}

QColor AppColor::systemIndigo(Scheme scheme)
{
    return pick(scheme, QColor(88, 86, 214), QColor(94, 92, 230));
}

QColor AppColor::systemGray(Scheme scheme)
{
    return pick(scheme, QColor(142, 142, 147), QColor(152, 152, 157));
}

QColor AppColor::darkGray()
{
    return QColor(85, 85, 85);
}

QColor AppColor::systemOrange(Scheme scheme)
{
    return pick(scheme, QColor(255, 149, 0), QColor(255, 159, 10));
}

QColor AppColor::systemBlue(Scheme scheme)
{
    return pick(scheme, QColor(0, 122, 255), QColor(10, 132, 255));
}

QColor AppColor::systemTeal(Scheme scheme)
{
    return pick(scheme, QColor(48, 176, 199), QColor(64, 200, 224));
}

QColor AppColor::red()
{
    return QColor(255, 0, 0);
}

QColor AppColor::standardGray()
{
    // Equal to the light variant of systemGray, but the same in both schemes.
    return QColor(142, 142, 147);
}

QColor AppColor::standardOrange()
{
    // Equal to the light variant of systemOrange, whatever the scheme.
    return QColor(255, 149, 0);
}

QColor AppColor::textBackground(Scheme scheme)
{
    return pick(scheme, QColor(255, 255, 255), QColor(30, 30, 30));
}

QColor AppColor::selectedTextBackground(Scheme scheme)
{
    return pick(scheme, QColor(179, 215, 255), QColor(63, 99, 139));
}

AppColor::Scheme AppColor::currentScheme()
{
    // The cast also gives null when no application object exists, so the palette is read only
    // under a GUI application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return Scheme::light;
    // Lightness runs from 0 to 255: a window colour at 127 counts as dark, one at 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Scheme::dark : Scheme::light;
}
