/*
 * Turns a table's stored SQL into the contents of a sheet. The constructor formats the text once
 * and puts it into a content object that it shares with the editor. The sheet layout then receives
 * that editor, or null when nothing is stored, together with the notice and the Close button.
 */
#include "TableDDLView.h"

#include "DDLSheetLayout.h"

#include "database_service/DatabaseMetadataService.h"
#include "database_service/TableInfo.h"
#include "editor/SQLEditor.h"
#include "project/SQLEditorContent.h"
#include "sqlparser/DefaultSQLFormatter.h"

#include <QPushButton>
#include <QUuid>

QString TableDDLView::formattedDDL(const QString &storedDDL)
{
    // The view borrows the UTF-16 units of storedDDL, which stays alive until format has returned.
    DefaultSQLFormatter formatter(std::u16string_view(reinterpret_cast<const char16_t *>(storedDDL.utf16()),
                                                      std::size_t(storedDDL.size())));
    auto formatted = formatter.format();
    if (const auto *text = std::get_if<std::u16string>(&formatted))
        return QString::fromStdU16String(*text);
    return storedDDL;
}

TableDDLView::TableDDLView(const TableInfo &tableInfo, const std::shared_ptr<DatabaseMetadataService> &metadata,
                           QWidget *parent)
    : QWidget(parent)
    , m_close(new QPushButton(tr("Close")))
{
    setObjectName(QStringLiteral("table-ddl"));
    // Absent and empty SQL count alike: m_content and m_editor both stay null.
    if (tableInfo.storedDDL && !tableInfo.storedDDL->isEmpty()) {
        m_content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QString());
        m_content->setSql(formattedDDL(*tableInfo.storedDDL));
        SQLEditorConfiguration configuration;
        configuration.editorContent = m_content;
        // Without a metadata service the editor gets a default DatabaseID.
        configuration.databaseId = metadata ? metadata->id() : DatabaseID();
        configuration.isReadOnly = true;
        m_editor = new SQLEditor(std::move(configuration));
        m_editor->setObjectName(QStringLiteral("table-sql"));
    }
    layOutDDLSheet(this, m_editor, tr("No SQL stored for this table"), QStringLiteral("table-sql"), m_close);
    connect(m_close, &QPushButton::clicked, this, &TableDDLView::closeRequested);
}

TableDDLView::~TableDDLView() = default;
