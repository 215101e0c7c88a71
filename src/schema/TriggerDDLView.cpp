#include "TriggerDDLView.h"

#include "widgets/PlaceholderView.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TriggerDDLView::TriggerDDLView(const std::optional<QString> &sql, QWidget *parent)
    : QWidget(parent)
    , m_close(new QPushButton(tr("Close")))
{
    setObjectName(QStringLiteral("trigger-ddl"));
    auto *layout = new QVBoxLayout(this);
    if (sql && !sql->isEmpty()) {
        m_editor = new QPlainTextEdit;
        m_editor->setObjectName(QStringLiteral("trigger-sql"));
        m_editor->setReadOnly(true);
        m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_editor->setPlainText(*sql);
        layout->addWidget(m_editor, 1);
    } else {
        auto *placeholder = new PlaceholderView(QStringLiteral("exclamationmark.triangle"),
                                                tr("No SQL stored for this trigger"), std::nullopt, 32,
                                                PlaceholderView::titleMaxWidth);
        placeholder->setObjectName(QStringLiteral("trigger-sql-missing"));
        layout->addWidget(placeholder, 1);
    }
    m_close->setObjectName(QStringLiteral("trigger-sql-close"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &TriggerDDLView::closeRequested);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 20);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}
