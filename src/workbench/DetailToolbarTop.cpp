/*
 * Builds two checkable icon buttons from a small table, each with its own window-wide shortcut.
 * Clicks and shortcuts both end in setSelection(), which stores the index, lets update() set the
 * buttons' checks and then emits selectionChanged. One index, 0 or 1, addresses the table,
 * m_buttons and shortcut(), so their orders must stay the same.
 */
#include "DetailToolbarTop.h"

#include "widgets/Divider.h"
#include "widgets/SymbolIcon.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Choice
{
    const char *objectName;
    const char *symbol;
    const char *title;
};

// The titles are only marked for translation here; tr() looks them up in the constructor under the
// same context, "DetailToolbarTop".
constexpr Choice choices[2] = {
    {"btn-detail-entities", "square.fill.text.grid.1x2", QT_TRANSLATE_NOOP("DetailToolbarTop", "Tables, Indexes, Triggers, Views")},
    {"btn-detail-properties", "info.circle", QT_TRANSLATE_NOOP("DetailToolbarTop", "Database properties")},
};

} // namespace

DetailToolbarTop::DetailToolbarTop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("detail-toolbar"));
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    for (int value = 0; value < 2; ++value) {
        const Choice &choice = choices[value];
        auto *button = new QToolButton;
        button->setObjectName(QLatin1String(choice.objectName));
        button->setIcon(symbolIcon(QLatin1String(choice.symbol)));
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setFixedWidth(16 + 8);
        const QString title = tr(choice.title);
        button->setAccessibleName(title);
        button->setToolTip(title + QLatin1Char(' ') + shortcut(value).toString(QKeySequence::NativeText));
        // The index is captured by copy because the loop variable is gone when the button is
        // clicked.
        connect(button, &QToolButton::clicked, this, [this, value] { setSelection(value); });
        // The shortcut works wherever the focus is in the window.
        auto *key = new QShortcut(shortcut(value), this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, value] { setSelection(value); });
        m_buttons[value] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row, 1);
    layout->addWidget(divider());
    // Needs both entries of m_buttons, so it follows the loop; with m_selection starting at 0 it
    // checks the first button.
    update();
}

QKeySequence DetailToolbarTop::shortcut(int value)
{
    // Every value other than 0 gives the second key.
    return QKeySequence(Qt::CTRL | Qt::SHIFT | (value == 0 ? Qt::Key_1 : Qt::Key_2));
}

QToolButton *DetailToolbarTop::button(int value) const
{
    return value >= 0 && value < 2 ? m_buttons[value] : nullptr;
}

void DetailToolbarTop::setSelection(int selection)
{
    if (selection == m_selection || selection < 0 || selection > 1)
        return;
    m_selection = selection;
    // The checks are set before the signal, so listeners find the bar already showing the new
    // selection.
    update();
    emit selectionChanged(m_selection);
}

void DetailToolbarTop::update()
{
    for (int value = 0; value < 2; ++value)
        m_buttons[value]->setChecked(value == m_selection);
}
