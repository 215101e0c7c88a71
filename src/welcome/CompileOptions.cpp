/*
 * Lays out the compile options as a read-only table above a right-aligned row of two web links.
 * The option strings reach the table through a CompileOptionsModel, while the link helper builds
 * both labels.
 */
#include "CompileOptions.h"

#include "CompileOptionsModel.h"
#include "HelpLinks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLabel *link(const QString &title, const QString &address, const QString &name, QWidget *parent)
{
    // Both texts are escaped so that characters such as quotes or ampersands can't break the
    // markup. Passing them in one arg call also keeps a "%2" inside the address from being taken
    // as a placeholder.
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), title.toHtmlEscaped()),
                             parent);
    label->setObjectName(name);
    // The label opens its address by itself, so no handler for activated links is needed.
    label->setOpenExternalLinks(true);
    label->setToolTip(address);
    return label;
}

} // namespace

CompileOptions::CompileOptions(const QStringList &options, QWidget *parent)
    : QWidget(parent)
    , m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("compile-options"));
    auto *layout = new QVBoxLayout(this);
    m_table->setObjectName(QStringLiteral("compile-options-table"));
    // setModel doesn't take ownership; the table as parent is what deletes the model.
    m_table->setModel(new CompileOptionsModel(options, m_table));
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    // Rows keep the fixed height set next instead of being sized to their content.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(24);
    m_table->setFocusPolicy(Qt::NoFocus);
    // Column 0 exists only after the model is set, so this must come later than setModel. The user
    // can resize the first column, and the last one fills the remaining width.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(0, 320);
    // The stretch factor gives the spare height to the table, leaving the links at their natural
    // height.
    layout->addWidget(m_table, 1);

    auto *links = new QHBoxLayout;
    links->setContentsMargins(0, 8, 0, 8);
    links->addStretch(1);
    links->addWidget(link(tr("SQLite changelog"), HelpLinks::sqliteChangelog, QStringLiteral("compile-options-changelog"), this));
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(10);
    links->addWidget(divider);
    links->addWidget(link(tr("Compile-time options"), HelpLinks::sqliteCompileOptions,
                          QStringLiteral("compile-options-documentation"), this));
    layout->addLayout(links);
}
