/*
 * Builds the workbench toolbar and keeps its items in step with the run, the inspector and the
 * stored settings. The constructor creates the items from left to right, wires each action to a
 * request signal and finishes with the state for no run and a hidden inspector. From then on the
 * owner pushes changes in through setRunState() and setInspectorState(), while a click only sends
 * a signal out. The mode menus are the exception: their entries write to AppSettings, and
 * showSettings() reads the values back to set the check marks.
 */
#include "WorkbenchToolbar.h"

#include "WorkbenchTexts.h"
#include "database_service/ExecuteMode.h"
#include "execution/RunMode.h"
#include "project/AppSettings.h"
#include "widgets/Spinner.h"
#include "widgets/SymbolIcon.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

// The symbol in one colour, so that the run buttons' triangle reads as
// clearly as the toolbar's text in either state.
QPixmap tinted(const QIcon &icon, int side, const QColor &colour)
{
    QPixmap pixmap = icon.pixmap(side, side);
    QPainter painter(&pixmap);
    // SourceIn keeps the alpha of what is already drawn and replaces its colour, so filling the
    // whole rectangle recolours the symbol and leaves the background transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

// Two symbols side by side, as one picture; the first takes the text colour.
QIcon symbolPair(const QString &first, const QString &second, const QPalette &palette)
{
    // With these numbers the picture is 2 * 16 + 2 = 34 pixels wide and 16 high, and the second
    // symbol starts at x = 18.
    constexpr int side = 16;
    constexpr int gap = 2;
    QIcon icon;
    // Each mode gets its own picture because the first symbol's colour comes from the palette: the
    // Disabled group for a disabled button, the Active group otherwise.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        QPixmap pair(2 * side + gap, side);
        // A new QPixmap has undefined content, so it has to be cleared before the symbols are
        // drawn over it.
        pair.fill(Qt::transparent);
        QPainter painter(&pair);
        painter.drawPixmap(0, 0, tinted(symbolIcon(first), side, palette.color(group, QPalette::ButtonText)));
        painter.drawPixmap(side + gap, 0, symbolIcon(second).pixmap(side, side, mode));
        // Painting must end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pair, mode);
    }
    return icon;
}

} // namespace

WorkbenchToolbar::WorkbenchToolbar(QWidget *parent)
    : QToolBar(parent)
    , m_spinner(new Spinner)
{
    setObjectName(WorkbenchObjectNames::toolbar);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 16));

    // The items stand at the trailing end, where the primary actions go.
    auto *spacer = new QWidget;
    // The expanding spacer takes up all the spare width and so pushes the items added after it to
    // the end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);

    // The toolbar shows and hides its items itself, later; the progress
    // items live in one box of their own so that they change at once.
    auto *progressBox = new QWidget;
    auto *progressLayout = new QHBoxLayout(progressBox);
    progressLayout->setContentsMargins(0, 0, 4, 0);
    m_spinner->setObjectName(WorkbenchObjectNames::progress);
    progressLayout->addWidget(m_spinner);
    m_stopping = new QLabel(WorkbenchTexts::stoppingNote);
    m_stopping->setObjectName(WorkbenchObjectNames::stopping);
    QFont monospaced = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font comes with a size of its own; this brings the note to the size of
    // the toolbar's font.
    monospaced.setPointSizeF(font().pointSizeF());
    m_stopping->setFont(monospaced);
    progressLayout->addWidget(m_stopping);
    addWidget(progressBox);

    using namespace WorkbenchShortcuts;
    m_runCurrent = new QAction(symbolPair(QStringLiteral("play"), QStringLiteral("text.insert"), palette()),
                               tr("Execute current SQL statement or selection"), this);
    // Both key sequences trigger the action, but the tooltip below names only the first.
    m_runCurrent->setShortcuts({runCurrent, runCurrentEnter});
    m_runCurrent->setToolTip(QStringLiteral("Execute current SQL statement or selection (") + native(runCurrent) +
                             QStringLiteral(")"));
    addButton(m_runCurrent, WorkbenchObjectNames::runCurrent, Qt::ToolButtonIconOnly);

    m_runAll = new QAction(symbolPair(QStringLiteral("play"), QStringLiteral("arrow.up.and.down.text.horizontal"), palette()),
                           tr("Execute all SQL statements"), this);
    m_runAll->setShortcuts({runAll, runAllEnter});
    m_runAll->setToolTip(QStringLiteral("Execute all SQL statements (") + native(runAll) + QStringLiteral(")"));
    addButton(m_runAll, WorkbenchObjectNames::runAll, Qt::ToolButtonIconOnly);

    m_runModeMenu = addSettingMenu(WorkbenchTexts::runModeMenu, WorkbenchObjectNames::runModeMenu);
    // A QActionGroup is exclusive by default, so checking one entry of a menu unchecks the other.
    // Each menu needs its own group, or the two settings would share a single check mark.
    m_runModes = new QActionGroup(this);
    m_errorModeMenu = addSettingMenu(WorkbenchTexts::errorModeMenu, WorkbenchObjectNames::errorModeMenu);
    m_errorModes = new QActionGroup(this);
    // One row per menu entry: where it goes, which setting it writes, how it looks and the value
    // it stands for. Rows of the same menu share a key, and their order is the order in the menu.
    const struct
    {
        QMenu *menu;
        QActionGroup *group;
        AppSettings::Key key;
        QString title;
        QString symbol;
        int value;
    } entries[] = {
        {m_runModeMenu, m_runModes, AppSettings::Key::editorWarnOnDestructiveStatements, WorkbenchTexts::quietMode,
         QStringLiteral("speaker.slash"), int(RunMode::quiet)},
        {m_runModeMenu, m_runModes, AppSettings::Key::editorWarnOnDestructiveStatements, WorkbenchTexts::alertMode,
         QStringLiteral("exclamationmark.triangle.fill"), int(RunMode::alert)},
        {m_errorModeMenu, m_errorModes, AppSettings::Key::editorErrorExecutionMode, WorkbenchTexts::ignoreErrors,
         QStringLiteral("speaker.slash"), int(ExecuteMode::ignoreErrors)},
        {m_errorModeMenu, m_errorModes, AppSettings::Key::editorErrorExecutionMode, WorkbenchTexts::stopOnFirstError,
         QStringLiteral("exclamationmark.triangle.fill"), int(ExecuteMode::stopOnFirstError)},
    };
    for (const auto &entry : entries) {
        QAction *action = entry.menu->addAction(symbolIcon(entry.symbol), entry.title);
        action->setCheckable(true);
        // showSettings() compares this number with the stored setting to find the entry to check.
        action->setData(entry.value);
        entry.group->addAction(action);
        // The key and value are captured by copy because the table is gone once the constructor
        // returns. The signal is triggered and not toggled, so showSettings(), which only calls
        // setChecked(), neither writes a setting nor announces a change.
        connect(action, &QAction::triggered, this, [this, key = entry.key, value = entry.value] {
            AppSettings::setValue(key, value);
            emit settingsChanged();
        });
    }
    // Another workbench may have changed a setting since.
    connect(m_runModeMenu, &QMenu::aboutToShow, this, &WorkbenchToolbar::showSettings);
    connect(m_errorModeMenu, &QMenu::aboutToShow, this, &WorkbenchToolbar::showSettings);
    showSettings();

    m_stop = new QAction(symbolIcon(QStringLiteral("stop.fill")), WorkbenchTexts::stopLabel, this);
    m_stop->setShortcut(stop);
    m_stop->setToolTip(QStringLiteral("Stop SQL (ESC)"));
    addButton(m_stop, WorkbenchObjectNames::stop, Qt::ToolButtonTextBesideIcon);

    m_toggleInspector =
        new QAction(symbolIcon(QStringLiteral("sidebar.right")), WorkbenchTexts::toggleInspectorLabel, this);
    m_toggleInspector->setShortcut(toggleInspector);
    addButton(m_toggleInspector, WorkbenchObjectNames::toggleInspector, Qt::ToolButtonIconOnly);

    connect(m_runCurrent, &QAction::triggered, this, &WorkbenchToolbar::runCurrentRequested);
    connect(m_runAll, &QAction::triggered, this, &WorkbenchToolbar::runAllRequested);
    connect(m_stop, &QAction::triggered, this, &WorkbenchToolbar::stopRequested);
    connect(m_toggleInspector, &QAction::triggered, this, &WorkbenchToolbar::toggleInspectorRequested);

    // Until the owner reports a state, nothing runs and no statement has focus: run all is
    // enabled, run current and stop are not.
    setRunState(ExecutionProgress::stopped, false);
    setInspectorState(InspectorState::hidden());
}

QAction *WorkbenchToolbar::addButton(QAction *action, const QString &objectName, Qt::ToolButtonStyle style)
{
    addAction(action);
    // QToolBar creates the button itself in addAction(), so it can only be fetched, named and
    // styled after that call.
    auto *button = qobject_cast<QToolButton *>(widgetForAction(action));
    button->setObjectName(objectName);
    button->setToolButtonStyle(style);
    return action;
}

QMenu *WorkbenchToolbar::addSettingMenu(const QString &title, const QString &objectName)
{
    // QToolButton::setMenu() does not take ownership, so the toolbar is made the menu's parent.
    auto *menu = new QMenu(title, this);
    menu->setObjectName(objectName);
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(title);
    button->setMenu(menu);
    // InstantPopup opens the menu on press; the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addWidget(button);
    return menu;
}

void WorkbenchToolbar::setRunState(ExecutionProgress progress, bool hasFocusedStatement)
{
    // The three progress values exclude each other. While running, the spinner shows and only stop
    // is enabled; while stopping, the note shows and neither run nor stop is enabled, so stop
    // cannot be requested twice; once stopped, both indicators are hidden and the run actions come
    // back. Disabling an action also disables its shortcut.
    const bool stopped = progress == ExecutionProgress::stopped;
    m_spinner->setVisible(progress == ExecutionProgress::running);
    m_stopping->setVisible(progress == ExecutionProgress::stopping);
    m_runCurrent->setEnabled(stopped && hasFocusedStatement);
    m_runAll->setEnabled(stopped);
    m_stop->setEnabled(progress == ExecutionProgress::running);
}

void WorkbenchToolbar::setInspectorState(const InspectorState &state)
{
    // Only the hidden kind offers to show the inspector; any other kind counts as visible.
    const QString verb = state.kind() == InspectorState::Kind::hidden ? QStringLiteral("Show Inspector ")
                                                                       : QStringLiteral("Hide Inspector ");
    m_toggleInspector->setToolTip(verb + WorkbenchShortcuts::native(WorkbenchShortcuts::toggleInspector));
}

void WorkbenchToolbar::showSettings()
{
    // Both settings are read afresh on each call, as nothing here caches them.
    const int runMode = AppSettings::editorWarnOnDestructiveStatements();
    const int errorMode = AppSettings::editorErrorExecutionMode();
    for (QAction *action : m_runModes->actions())
        action->setChecked(action->data().toInt() == runMode);
    for (QAction *action : m_errorModes->actions())
        action->setChecked(action->data().toInt() == errorMode);
}
