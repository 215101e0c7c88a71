/*
 * Shows the active database's name and rewrites it whenever the current database changes. The
 * constructor fills the label itself, since a new connection reports only later changes.
 */
#include "DatabaseWorkbenchStandIn.h"

#include "project/CurrentDatabase.h"

#include <QLabel>
#include <QVBoxLayout>

DatabaseWorkbenchStandIn::DatabaseWorkbenchStandIn(CurrentDatabase &currentDatabase)
    : m_currentDatabase(currentDatabase)
    , m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("database-workbench"));
    m_name->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    connect(&currentDatabase, &CurrentDatabase::activeDatabaseChanged, this, &DatabaseWorkbenchStandIn::update);
    update();
}

// Hides QWidget::update(): the plain name here sets the text instead of scheduling a repaint.
void DatabaseWorkbenchStandIn::update()
{
    const auto &database = m_currentDatabase.activeDatabase();
    m_name->setText(database ? database->databaseContext()->name() : QString());
}
