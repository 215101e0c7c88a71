#pragma once

class QMessageBox;

// A message box sizes itself to its texts, not to its title: a long title is
// cut in the title bar of a narrow box. This widens the box's layout to hold
// the title and the bold text on one line each, within a third of the
// screen's width. Call once the texts are set. GUI thread.
class MessageBoxWidth
{
public:
    static void fitTitle(QMessageBox &box);
    // The narrowest a box may be; room for a short title and its buttons.
    static constexpr int minimumWidth = 380;
};
