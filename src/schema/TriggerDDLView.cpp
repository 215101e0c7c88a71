/*
 * Builds an editor only when there is text, then passes it, or null, to the sheet layout with the
 * notice and the Close button, whose click is forwarded as closeRequested.
 */
#include "TriggerDDLView.h"

#include "DDLSheetLayout.h"

#include "database_service/DatabaseID.h"
#include "editor/SQLEditor.h"
#include "project/SQLEditorContent.h"

#include <QPushButton>
#include <QUuid>

TriggerDDLView::TriggerDDLView(const std::optional<QString> &sql, QWidget *parent)
    : QWidget(parent)
    , m_close(new QPushButton(tr("Close")))
{
    setObjectName(QStringLiteral("trigger-ddl"));
    // An absent and an empty string both leave m_content and m_editor null.
    if (sql && !sql->isEmpty()) {
        m_content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QString());
        m_content->setSql(*sql);
        SQLEditorConfiguration configuration;
        configuration.editorContent = m_content;
        // A new id for each view, since the constructor receives no database to take one from.
        configuration.databaseId = DatabaseID::create();
        configuration.isReadOnly = true;
        m_editor = new SQLEditor(std::move(configuration));
        m_editor->setObjectName(QStringLiteral("trigger-sql"));
    }
    layOutDDLSheet(this, m_editor, tr("No SQL stored for this trigger"), QStringLiteral("trigger-sql"), m_close);
    connect(m_close, &QPushButton::clicked, this, &TriggerDDLView::closeRequested);
}

TriggerDDLView::~TriggerDDLView() = default;
