/*
 * Shows a database's name in bold above a fixed note, with equal stretches above and below to keep
 * both vertically centred.
 */
#include "StatisticsStandInView.h"

#include "project/Database.h"

#include <QLabel>
#include <QVBoxLayout>

StatisticsStandInView::StatisticsStandInView(const std::shared_ptr<Database> &database)
{
    setObjectName(QStringLiteral("statistics-stand-in"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    // A null database or one without a context gives an empty title instead of a crash.
    const QString name = database && database->databaseContext() ? database->databaseContext()->name() : QString();
    auto *title = new QLabel(name, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *note = new QLabel(tr("Statistics are not available yet."), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    layout->addStretch();
}
