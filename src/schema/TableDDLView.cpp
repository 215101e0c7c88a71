#include "TableDDLView.h"

#include "database_service/DatabaseMetadataService.h"
#include "database_service/TableInfo.h"
#include "editor/SQLEditor.h"
#include "project/SQLEditorContent.h"
#include "sqlparser/DefaultSQLFormatter.h"
#include "widgets/PlaceholderView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

QString TableDDLView::formattedDDL(const QString &storedDDL)
{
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
    auto *layout = new QVBoxLayout(this);
    if (tableInfo.storedDDL && !tableInfo.storedDDL->isEmpty()) {
        m_content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QString());
        m_content->setSql(formattedDDL(*tableInfo.storedDDL));
        SQLEditorConfiguration configuration;
        configuration.editorContent = m_content;
        configuration.databaseId = metadata ? metadata->id() : DatabaseID();
        configuration.isReadOnly = true;
        m_editor = new SQLEditor(std::move(configuration));
        m_editor->setObjectName(QStringLiteral("table-sql"));
        layout->addWidget(m_editor, 1);
    } else {
        auto *placeholder = new PlaceholderView(QStringLiteral("exclamationmark.triangle"),
                                                tr("No SQL stored for this table"), std::nullopt, 32,
                                                PlaceholderView::titleMaxWidth);
        placeholder->setObjectName(QStringLiteral("table-sql-missing"));
        layout->addWidget(placeholder, 1);
    }
    m_close->setObjectName(QStringLiteral("table-sql-close"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &TableDDLView::closeRequested);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 20);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

TableDDLView::~TableDDLView() = default;
