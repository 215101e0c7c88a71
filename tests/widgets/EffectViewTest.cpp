/*
 * Checks that an effect view fills itself with the palette role that belongs to its material, both
 * at construction and after a change.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/EffectView.h"

class EffectViewTest : public widget_test::WidgetTest
{
};

TEST_F(EffectViewTest, effectViewFillsWithItsMaterialsColour)
{
    using Material = EffectView::Material;
    struct Case
    {
        Material material;
        QPalette::ColorRole role;
    };
    for (const Case &c : {Case{Material::sidebar, QPalette::Window}, Case{Material::contentBackground, QPalette::Base},
                          Case{Material::headerView, QPalette::Button}}) {
        EffectView view(c.material, EffectView::BlendingMode::behindWindow, false);
        EXPECT_TRUE(view.autoFillBackground());
        EXPECT_EQ(view.backgroundRole(), c.role);
    }

    // Starts with a material of another role, so the check fails if setMaterial does not update
    // the role. The emphasis must survive the change.
    EffectView view(Material::sidebar, EffectView::BlendingMode::behindWindow, true);
    view.setMaterial(Material::contentBackground);
    EXPECT_EQ(view.backgroundRole(), QPalette::Base);
    EXPECT_TRUE(view.isEmphasized());
}
