/*
 * Shows a status bar model's line count and autocommit state in one right-aligned label, whose
 * text is rebuilt whole by refresh() at construction and on either change signal of the model.
 */
#include "StatusBarStandIn.h"

#include "WorkbenchTexts.h"
#include "editor/StatusBarModel.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBarStandIn::StatusBarStandIn(StatusBarModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_label(new QLabel)
{
    setObjectName(WorkbenchObjectNames::statusBar);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addStretch(1);
    layout->addWidget(m_label);
    if (model) {
        connect(model, &StatusBarModel::linesChanged, this, &StatusBarStandIn::refresh);
        connect(model, &StatusBarModel::isAutocommitOnChanged, this, &StatusBarStandIn::refresh);
    }
    refresh();
}

QString StatusBarStandIn::text() const
{
    return m_label->text();
}

void StatusBarStandIn::refresh()
{
    // m_model is a QPointer, so it is null both when no model was given and once the model is
    // destroyed.
    if (!m_model) {
        m_label->clear();
        return;
    }
    m_label->setText(tr("%n line(s)", nullptr, m_model->lines()) + QStringLiteral("  ·  ") +
                     (m_model->isAutocommitOn() ? tr("Autocommit on") : tr("Autocommit off")));
}
