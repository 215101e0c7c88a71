/*
 * Lays out one grid row per hint, with the name right-aligned, a vertical line and the keys
 * left-aligned, and keeps the labels in the secondary text colour. The hints are read once at
 * construction, and the colour is applied again whenever the panel's palette changes.
 */
#include "KeyboardShortcutPanel.h"

#include "KeyboardShortcutLozenge.h"
#include "project/AppInfo.h"
#include "project/MenuShortcuts.h"
#include "widgets/Divider.h"
#include "widgets/SecondaryTextColour.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

QList<Shortcut> KeyboardShortcutPanel::defaultShortcuts()
{
    // The keys come from the same constants as the menu items, so a changed menu shortcut shows up
    // here as well.
    return {
        {tr("Open %1 project").arg(AppInfo::main().applicationName()), MenuShortcuts::openProject},
        {tr("Open SQLite database"), MenuShortcuts::openDatabaseFileInNewProject},
        {tr("Import SQL file"), MenuShortcuts::importSQLFile},
    };
}

KeyboardShortcutPanel::KeyboardShortcutPanel(QWidget *parent)
    : QWidget(parent)
    , m_shortcuts(defaultShortcuts())
{
    setObjectName(QStringLiteral("keyboard-shortcut-panel"));
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(8);
    for (int row = 0; row < m_shortcuts.size(); ++row) {
        const Shortcut &shortcut = m_shortcuts.at(row);
        auto *name = new QLabel(shortcut.name, this);
        name->setObjectName(QStringLiteral("shortcut-name"));
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Fixed widths on both sides keep the line in the same place in every row, however long
        // the texts are.
        name->setFixedWidth(nameWidth);
        auto *line = divider(QFrame::VLine, this);
        auto *keys = new KeyboardShortcutLozenge(shortcut, this);
        keys->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        keys->setFixedWidth(keysWidth);
        rows->addWidget(name, row, 0);
        rows->addWidget(line, row, 1);
        rows->addWidget(keys, row, 2);
        rows->setRowMinimumHeight(row, rowHeight);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addLayout(rows);
    layout->addStretch();
    // Runs last because it colours only labels that already exist as children.
    applySecondaryColour();
}

void KeyboardShortcutPanel::changeEvent(QEvent *event)
{
    // Colouring the children sends no palette change to this panel, so this does not trigger
    // itself.
    if (event->type() == QEvent::PaletteChange)
        applySecondaryColour();
    QWidget::changeEvent(event);
}

// The children take the colour, so that this panel's own palette keeps
// following the application's.
void KeyboardShortcutPanel::applySecondaryColour()
{
    for (QLabel *label : findChildren<QLabel *>())
        applySecondaryTextColour(*label, *this);
}
