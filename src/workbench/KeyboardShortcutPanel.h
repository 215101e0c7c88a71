#pragma once

#include "Shortcut.h"

#include <QList>
#include <QWidget>

// The placeholder's hints: opening a project, opening a SQLite database and
// importing a SQL file, each with the shortcut of the menu item it names.
// GUI thread.
class KeyboardShortcutPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int nameWidth = 250;
    static constexpr int keysWidth = 200;
    static constexpr int rowHeight = 20;

    explicit KeyboardShortcutPanel(QWidget *parent = nullptr);

    // The three hints, with the application's name read now.
    [[nodiscard]] static QList<Shortcut> defaultShortcuts();
    [[nodiscard]] const QList<Shortcut> &shortcuts() const noexcept { return m_shortcuts; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applySecondaryColour();

    QList<Shortcut> m_shortcuts;
};
