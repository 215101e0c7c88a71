/*
 * Has Qt fill the panel with a palette role chosen from the material, so a palette change
 * recolours it without further code.
 */
#include "EffectView.h"

EffectView::EffectView(Material material, BlendingMode blendingMode, bool emphasized, QWidget *parent)
    : QWidget(parent), m_material(material), m_blendingMode(blendingMode), m_emphasized(emphasized)
{
    // A plain child widget otherwise leaves its background to its parent, and the role would not
    // show.
    setAutoFillBackground(true);
    setBackgroundRole(colorRole(material));
}

void EffectView::setMaterial(Material material)
{
    m_material = material;
    setBackgroundRole(colorRole(material));
}

QPalette::ColorRole EffectView::colorRole(Material material)
{
    switch (material) {
    case Material::contentBackground:
        return QPalette::Base;
    case Material::headerView:
        return QPalette::Button;
    case Material::underPageBackground:
        return QPalette::Mid;
    case Material::popover:
        return QPalette::AlternateBase;
    case Material::windowBackground:
    case Material::sidebar:
        // Both share the Window role returned below, which also serves values outside the
        // enumeration.
        break;
    }
    return QPalette::Window;
}
