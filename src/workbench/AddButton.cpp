/*
 * Lays out the divider and the button in a row and passes the button's click on as the widget's
 * own signal.
 */
#include "AddButton.h"

#include "WorkbenchTexts.h"
#include "widgets/Divider.h"
#include "widgets/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

AddButton::AddButton(QWidget *parent)
    : QWidget(parent)
    , m_button(new QToolButton)
{
    m_button->setObjectName(WorkbenchObjectNames::addTab);
    m_button->setIcon(symbolIcon(QStringLiteral("plus")));
    m_button->setIconSize(QSize(12, 12));
    m_button->setAutoRaise(true);
    // The raised look of a flat tool button under the pointer, in grey.
    m_button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 2px; padding: 2px; }"
                                           "QToolButton:hover { background-color: rgba(142, 142, 147, 0.35); }"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 6, 0);
    layout->setSpacing(6);
    layout->addWidget(divider(QFrame::VLine));
    // The button was made without a parent; adding it to the layout makes this widget its parent,
    // which then deletes it.
    layout->addWidget(m_button);
    // Connects signal to signal, so no slot is needed in between.
    connect(m_button, &QToolButton::clicked, this, &AddButton::clicked);
}
