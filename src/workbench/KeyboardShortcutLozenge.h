#pragma once

#include "Shortcut.h"

#include <QLabel>

// The keys of one hint, as the desktop writes a shortcut ("Ctrl+Shift+O").
// GUI thread.
class KeyboardShortcutLozenge : public QLabel
{
    Q_OBJECT

public:
    explicit KeyboardShortcutLozenge(const Shortcut &shortcut, QWidget *parent = nullptr);
};
