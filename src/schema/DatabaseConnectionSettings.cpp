/*
 * Shows a connection's options as five checkboxes bound to a view model in both directions. A
 * click copies the current configuration, changes one field and writes the whole back; the view
 * model's change signal then refreshes the boxes and the lock symbol. The view model is the one
 * source of the values, and signals are blocked during a refresh so that it does not count as
 * editing. Each box shares a holder widget with its extra symbol.
 */
#include "DatabaseConnectionSettings.h"

#include "DatabaseFormViewModel.h"
#include "HelpPopoverIcon.h"
#include "SectionHeadline.h"

#include "widgets/SymbolIcon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString foreignKeysHelp()
{
    // Ends in a Markdown link after a blank line, built from a translated label and a fixed
    // target: "[label](target)". Only the words pass through tr, so a translation cannot alter the
    // target.
    return QObject::tr("Foreign key constraints are disabled by default (for backwards compatibility), so must be "
                       "enabled separately for each database connection.")
        + QStringLiteral("\n\n[") + QObject::tr("Enabling Foreign Key Support") + QStringLiteral("](")
        + DatabaseConnectionSettings::foreignKeysDocumentation + QLatin1Char(')');
}

QString defensiveModeHelp()
{
    // The backticks and "* " lines form Markdown code spans and a list; translations have to keep
    // them, along with the blank line before the first item.
    return QObject::tr(
        "The `SQLITE_DBCONFIG_DEFENSIVE` option activates or deactivates the \"defensive\" flag for a database "
        "connection.\nWhen the defensive flag is enabled, language features that allow ordinary SQL to deliberately "
        "corrupt the database file are disabled.\n\nThe disabled features include but are not limited to the "
        "following:\n\n* The `PRAGMA writable_schema=ON` statement.\n* The `PRAGMA journal_mode=OFF` statement.\n* "
        "The `PRAGMA schema_version=N` statement.\n* Writes to the `sqlite_dbpage` virtual table.\n* Direct writes "
        "to shadow tables.");
}

// Describes the setting itself, which is the opposite of its checkbox: ticking the box turns
// trusted_schema off.
QString trustedSchemaHelp()
{
    return QObject::tr(
        "Determines whether or not SQL functions and virtual tables that have not been security audited are allowed "
        "to be run by views, triggers, or in expressions of the schema.\nIn order to maintain backwards "
        "compatibility, this setting is ON by default. There are advantages to turning it off, and most "
        "applications will be unaffected if it is turned off. For that reason, all applications are encouraged to "
        "switch this setting off on every database connection as soon as that connection is opened.");
}

QString gatherStatisticsHelp()
{
    return QObject::tr("To achieve the best long-term query performance, it is recommended to gather statistics "
                       "about tables and indices before closing the connection.");
}

QCheckBox *toggle(const QString &text, const QString &toolTip, const char *objectName)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setToolTip(toolTip);
    return box;
}

// The toggle and its help symbol, packed tight.
QWidget *group(QCheckBox *box, QWidget *extra, int width = 0)
{
    // help looks through this holder, so a box and its help icon need to stay children of the same
    // one.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(box);
    row->addWidget(extra);
    row->addStretch(1);
    // A width of 0 keeps the natural size. The first groups of rows one and two share groupWidth,
    // which makes the second groups start at the same x.
    if (width > 0)
        holder->setFixedWidth(width);
    return holder;
}

} // namespace

// The boxes are created in the initializer list and connected at the end, once they are laid out.
// The view model is kept by reference and has to outlive this widget's use of it.
DatabaseConnectionSettings::DatabaseConnectionSettings(DatabaseFormViewModel &viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_readOnly(toggle(tr("Open the database in read-only mode"), tr("This can be changed later"),
                        "connection-read-only"))
    , m_foreignKeys(toggle(tr("Enable Foreign Keys"),
                           tr("Runs \"PRAGMA foreign_keys = ON;\" after establishing the connection"),
                           "connection-foreign-keys"))
    , m_defensiveMode(toggle(tr("Enable defensive mode"),
                             tr("Set SQLITE_DBCONFIG_DEFENSIVE to disable language features that allow ordinary SQL "
                                "to deliberately corrupt the database file."),
                             "connection-defensive-mode"))
    , m_disableTrustedSchema(toggle(tr("Disable trusted schema"), tr("Run \"PRAGMA trusted_schema = ON|OFF;\""),
                                    "connection-disable-trusted-schema"))
    , m_gatherStatistics(toggle(tr("Gather statistics"),
                                tr("Run \"PRAGMA optimize;\" on close with analysis_limit=1000 applied"),
                                "connection-gather-statistics"))
    , m_lock(new QLabel)
{
    setObjectName(QStringLiteral("connection-settings"));
    setMaximumHeight(400);
    auto *title = new QLabel(tr("Connection settings"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    title->setContentsMargins(0, 10, 0, 2);
    auto *subtitle = new QLabel(tr("Configure settings applied when using a connection"));
    subtitle->setContentsMargins(0, 0, 0, 4);
    m_lock->setObjectName(QStringLiteral("connection-read-only-lock"));
    m_lock->setContentsMargins(6, 0, 0, 0);

    auto *rowOne = new QHBoxLayout;
    rowOne->setContentsMargins(0, 0, 0, 6);
    // The read-only toggle is followed by the lock instead of a help icon, so help returns null
    // for it.
    rowOne->addWidget(group(m_readOnly, m_lock, groupWidth));
    rowOne->addWidget(group(m_foreignKeys, new HelpPopoverIcon(foreignKeysHelp())));
    rowOne->addStretch(1);
    auto *rowTwo = new QHBoxLayout;
    rowTwo->setContentsMargins(0, 0, 0, 12);
    rowTwo->addWidget(group(m_defensiveMode, new HelpPopoverIcon(defensiveModeHelp()), groupWidth));
    rowTwo->addWidget(group(m_disableTrustedSchema, new HelpPopoverIcon(trustedSchemaHelp())));
    rowTwo->addStretch(1);
    auto *rowThree = new QHBoxLayout;
    rowThree->setContentsMargins(0, 0, 0, 6);
    rowThree->addWidget(group(m_gatherStatistics, new HelpPopoverIcon(gatherStatisticsHelp())));
    rowThree->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(new SectionHeadline(QStringLiteral("When opening the connection"), QStringLiteral("bolt")));
    layout->addLayout(rowOne);
    layout->addLayout(rowTwo);
    layout->addWidget(new SectionHeadline(QStringLiteral("When closing the connection"), QStringLiteral("bolt.slash")));
    layout->addLayout(rowThree);
    layout->addStretch(1);

    // Builds a slot from a function that sets one field. The slot reads the configuration at click
    // time, so settings changed since construction survive. `change` is captured by copy, as
    // edit's parameter is gone when the slot runs.
    const auto edit = [this](auto change) {
        return [this, change](bool on) {
            ConnectionConfiguration config = m_viewModel.connectionConfig();
            change(config, on);
            m_viewModel.setConnectionConfig(config);
        };
    };
    connect(m_readOnly, &QCheckBox::toggled, this,
            edit([](ConnectionConfiguration &c, bool on) { c.connectionIsReadOnly = on; }));
    connect(m_foreignKeys, &QCheckBox::toggled, this,
            edit([](ConnectionConfiguration &c, bool on) { c.enableForeignKeys = on; }));
    connect(m_defensiveMode, &QCheckBox::toggled, this,
            edit([](ConnectionConfiguration &c, bool on) { c.enableDefensiveMode = on; }));
    // Inverted, like the matching line in configChanged: a ticked box stores trustedSchema as
    // false.
    connect(m_disableTrustedSchema, &QCheckBox::toggled, this,
            edit([](ConnectionConfiguration &c, bool on) { c.trustedSchema = !on; }));
    connect(m_gatherStatistics, &QCheckBox::toggled, this,
            edit([](ConnectionConfiguration &c, bool on) { c.gatherStatistics = on; }));
    connect(&m_viewModel, &DatabaseFormViewModel::connectionConfigChanged, this,
            &DatabaseConnectionSettings::configChanged);
    // Fills the boxes once, as the signal reports only later changes.
    configChanged();
}

QString DatabaseConnectionSettings::lockSymbol() const
{
    // Reads the view model, not the checkbox, so the answer is the same during a refresh.
    return m_viewModel.connectionConfig().connectionIsReadOnly ? QStringLiteral("lock") : QStringLiteral("lock.open");
}

// Finds the icon through the holder that group made; a null toggle or one without a parent gives
// null.
HelpPopoverIcon *DatabaseConnectionSettings::help(QCheckBox *toggle) const
{
    return toggle && toggle->parentWidget() ? toggle->parentWidget()->findChild<HelpPopoverIcon *>() : nullptr;
}

void DatabaseConnectionSettings::configChanged()
{
    const ConnectionConfiguration &config = m_viewModel.connectionConfig();
    // Without the blockers setChecked would emit toggled and write to the view model in the middle
    // of this update. They last until the function returns, and the boxes still repaint.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_readOnly), QSignalBlocker(m_foreignKeys),
                                       QSignalBlocker(m_defensiveMode), QSignalBlocker(m_disableTrustedSchema),
                                       QSignalBlocker(m_gatherStatistics)};
    m_readOnly->setChecked(config.connectionIsReadOnly);
    m_foreignKeys->setChecked(config.enableForeignKeys);
    m_defensiveMode->setChecked(config.enableDefensiveMode);
    m_disableTrustedSchema->setChecked(!config.trustedSchema);
    m_gatherStatistics->setChecked(config.gatherStatistics);
    const int side = fontMetrics().height();
    // Redrawn on each change, at the height of a text line, since the symbol depends on the
    // read-only setting.
    m_lock->setPixmap(symbolIcon(lockSymbol()).pixmap(QSize(side, side), devicePixelRatioF()));
}
