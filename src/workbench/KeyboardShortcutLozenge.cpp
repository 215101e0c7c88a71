/*
 * Writes the keys in the platform's native form and changes only the weight of the label's font.
 */
#include "KeyboardShortcutLozenge.h"

KeyboardShortcutLozenge::KeyboardShortcutLozenge(const Shortcut &shortcut, QWidget *parent)
    : QLabel(shortcut.keys.toString(QKeySequence::NativeText), parent)
{
    setObjectName(QStringLiteral("shortcut-keys"));
    QFont keysFont = font();
    keysFont.setWeight(QFont::Light);
    setFont(keysFont);
}
