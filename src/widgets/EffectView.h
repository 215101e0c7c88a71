#pragma once

#include <QWidget>

// A background panel in the colour of a platform material. Linux desktops
// have no translucent, blurred system backdrop to put behind a view, so the
// material picks a plain palette colour and the blending mode and emphasis
// are kept only for the owner's sake. GUI thread.
class EffectView : public QWidget
{
    Q_OBJECT

public:
    enum class Material { windowBackground, sidebar, headerView, contentBackground, underPageBackground, popover };
    enum class BlendingMode { behindWindow, withinWindow };

    EffectView(Material material, BlendingMode blendingMode, bool emphasized, QWidget *parent = nullptr);

    [[nodiscard]] Material material() const { return m_material; }
    [[nodiscard]] BlendingMode blendingMode() const { return m_blendingMode; }
    [[nodiscard]] bool isEmphasized() const { return m_emphasized; }

    void setMaterial(Material material);
    void setBlendingMode(BlendingMode blendingMode) { m_blendingMode = blendingMode; }

    // The palette colour standing in for a material.
    [[nodiscard]] static QPalette::ColorRole colorRole(Material material);

private:
    Material m_material;
    BlendingMode m_blendingMode;
    bool m_emphasized;
};
