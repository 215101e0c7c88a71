#include "TriggerDDLView.h"

#include "DDLSheetLayout.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

TriggerDDLView::TriggerDDLView(const std::optional<QString> &sql, QWidget *parent)
    : QWidget(parent)
    , m_close(new QPushButton(tr("Close")))
{
    setObjectName(QStringLiteral("trigger-ddl"));
    if (sql && !sql->isEmpty()) {
        m_editor = new QPlainTextEdit;
        m_editor->setObjectName(QStringLiteral("trigger-sql"));
        m_editor->setReadOnly(true);
        m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_editor->setPlainText(*sql);
    }
    layOutDDLSheet(this, m_editor, tr("No SQL stored for this trigger"), QStringLiteral("trigger-sql"), m_close);
    connect(m_close, &QPushButton::clicked, this, &TriggerDDLView::closeRequested);
}
