/*
 * Stacks a bold, wrapping heading, the optional body and a right-aligned Close button.
 */
#include "SheetPanel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SheetPanel::SheetPanel(const QString &title, QWidget *body)
    : m_closeButton(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("sheet-panel"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("sheet-panel-title"));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    if (body) {
        body->setParent(this);
        layout->addWidget(body, 1);
    } else {
        // Without a body the stretch takes its space, keeping the heading at the top and the
        // button at the bottom.
        layout->addStretch(1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_closeButton->setObjectName(QStringLiteral("sheet-close"));
    m_closeButton->setDefault(true);
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        // The dialog is looked up at the click, since the panel may be placed in one after
        // construction; outside a dialog nothing happens.
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->reject();
    });
}
