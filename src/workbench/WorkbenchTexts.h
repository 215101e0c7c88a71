/*
 * Holds the constants that the workbench's widgets share: display strings, key sequences and
 * object names, each kind in its own namespace. Two small functions build the texts that carry a
 * name, and native() turns a key sequence into text for tooltips. Several identifiers, such as
 * runModeMenu, stop and toggleInspector, occur in more than one namespace with different values,
 * so code that opens one of them with a using directive has to qualify the others.
 */
#pragma once

#include <QKeySequence>
#include <QString>

// The texts, object names and shortcuts of the workbench of one database:
// its frame, the toolbar and dialogs of a tab's main view, and the tab bar.
namespace WorkbenchTexts {

// Frame.
inline const QString unavailableSymbol = QStringLiteral("exclamationmark.circle");
// Equal to WorkbenchPlaceholderView::iconSize, but a separate constant: change both if the two
// symbols are to stay the same size.
inline constexpr int unavailableIconSize = 70;
inline const QString filePathUnknown = QStringLiteral("file path unknown");
// "Database <name> at <path> is unavailable".
[[nodiscard]] inline QString unavailableTitle(const QString &name, const QString &path)
{
    // Joined with + and not through arg(), so a "%1" inside a name or path comes out unchanged.
    // The name "shop" and the path "/tmp/a.db" give "Database shop at /tmp/a.db is unavailable".
    return QStringLiteral("Database ") + name + QStringLiteral(" at ") + path + QStringLiteral(" is unavailable");
}
inline const QString newTabLabel = QStringLiteral("SQL");
// Closing a tab that holds SQL.
inline QString closeTabTitle(const QString &label)
{
    // The label "SQL" gives: Close the tab “SQL”? The curly quotes, like the ellipsis in other
    // texts here, are typed directly, so the compiler has to read this header as UTF-8.
    return QStringLiteral("Close the tab “%1”?").arg(label);
}
// Completes the question of closeTabTitle(), which names the tab but not the loss of its SQL.
inline const QString closeTabMessage = QStringLiteral("Its SQL goes with it; closing a tab cannot be undone.");
inline const QString closeTabButton = QStringLiteral("Close Tab");

// Main view.
inline const QString unableToAccessDatabase = QStringLiteral("Unable to access the database");
inline const QString stoppingNote = QStringLiteral("Stopping…");
inline const QString stopLabel = QStringLiteral("Stop");
inline const QString toggleInspectorLabel = QStringLiteral("Toggle Inspector");
// The toolbar uses this and errorModeMenu both as the menu's title and as the text on the button
// that opens it.
inline const QString runModeMenu = QStringLiteral("Mode");
inline const QString errorModeMenu = QStringLiteral("Errors");
// This and the next three texts are the toolbar's menu entries: quiet and alert belong to the run
// mode, the other two to the error mode. The toolbar tells entries apart by a stored number, so
// rewording them does not affect the saved settings.
inline const QString quietMode = QStringLiteral("Quiet mode - run SQL statements unconditionally");
inline const QString alertMode =
    QStringLiteral("Alert mode - show an alert if there are statements that delete data or change the schema");
inline const QString ignoreErrors = QStringLiteral("Ignore errors - keep executing statements even after an error occured");
inline const QString stopOnFirstError =
    QStringLiteral("Stop on first error - the execution will be stopped as soon as an error occurs");

// The title, question and three answers for a transaction left open: besides commit and rollback,
// the user can choose to finish it by hand.
inline const QString transactionTitle = QStringLiteral("Active transaction");
inline const QString transactionMessage = QStringLiteral(
    "There appears to be an active transaction. Do you want to commit or rollback the transaction?");
inline const QString commitButton = QStringLiteral("Commit");
inline const QString rollbackButton = QStringLiteral("Rollback");
inline const QString manualFinalizeButton = QStringLiteral("Manually finalize the transaction");

inline const QString largePasteTitle = QStringLiteral("Large paste not possible");
inline const QString largePasteMessage =
    QStringLiteral("When I'm a grown up editor, I want to be able to handle large text. Until then, please use the "
                   "Database > \"Import SQL File\" menu item.");
inline const QString okButton = QStringLiteral("OK");
inline const QString cancelButton = QStringLiteral("Cancel");

// Tab bar.
inline const QString saveSQLAs = QStringLiteral("Save SQL as…");
inline const QString saveSQLAsToolTip =
    QStringLiteral("You can also drag this tab somewhere to save the SQL content as a file.");
inline const QString saveAsSQLTitle = QStringLiteral("Save as SQL");
// Ends in a space so that a path can be appended directly.
inline const QString fileSavedTo = QStringLiteral("File saved to ");
inline const QString defaultFileNameEnd = QStringLiteral("Editor.sql");

} // namespace WorkbenchTexts

// The workbench toolbar's shortcuts (Return also as the keypad's Enter).
namespace WorkbenchShortcuts {

// Qt has separate key codes for the main Return key and the keypad's Enter, so each run command
// needs two sequences. An action that is given only the first would not react to the keypad.
inline const QKeySequence runCurrent{Qt::CTRL | Qt::Key_Return};
inline const QKeySequence runCurrentEnter{Qt::CTRL | Qt::Key_Enter};
inline const QKeySequence runAll{Qt::CTRL | Qt::SHIFT | Qt::Key_Return};
inline const QKeySequence runAllEnter{Qt::CTRL | Qt::SHIFT | Qt::Key_Enter};
// Escape has no modifier, so it is in effect only while the toolbar's stop action is enabled, that
// is, during a run.
inline const QKeySequence stop{Qt::Key_Escape};
inline const QKeySequence toggleInspector{Qt::CTRL | Qt::ALT | Qt::Key_0};

[[nodiscard]] inline QString native(const QKeySequence &sequence)
{
    // NativeText follows the platform's conventions, for example modifier symbols on macOS, so the
    // result is for display. PortableText would be the form to store.
    return sequence.toString(QKeySequence::NativeText);
}

} // namespace WorkbenchShortcuts

// The object names of the workbench's widgets; those of the run-all button,
// the inspector toggle and the results area are the accessibility
// identifiers the other views know them by.
namespace WorkbenchObjectNames {

// Widgets are looked up by these strings through findChild() or style sheets, where the compiler
// cannot notice a mismatch. A changed value must be changed wherever the string is written out
// literally.
inline const QString column = QStringLiteral("database-workbench");
inline const QString frame = QStringLiteral("database-workbench-frame");
inline const QString unavailable = QStringLiteral("workbench-unavailable");
inline const QString warningBar = QStringLiteral("warning-bar");
inline const QString warningBarMessage = QStringLiteral("warning-bar-message");
inline const QString warningBarClose = QStringLiteral("warning-bar-close");
inline const QString inspectorColumn = QStringLiteral("inspector-column");
inline const QString mainView = QStringLiteral("workbench-main-view");
inline const QString noService = QStringLiteral("workbench-no-service");
inline const QString toolbar = QStringLiteral("workbench-toolbar");
inline const QString progress = QStringLiteral("workbench-progress");
inline const QString stopping = QStringLiteral("workbench-stopping");
inline const QString runCurrent = QStringLiteral("btn-editor-execute-sql-current");
inline const QString runAll = QStringLiteral("btn-editor-execute-sql-all");
// The toolbar gives this name to the menu and also to its button, as it does with errorModeMenu,
// so a lookup has to state the type, QMenu or QToolButton, to get the one it means.
inline const QString runModeMenu = QStringLiteral("menu-editor-run-mode");
inline const QString errorModeMenu = QStringLiteral("menu-editor-error-mode");
inline const QString stop = QStringLiteral("btn-editor-stop-sql");
inline const QString toggleInspector = QStringLiteral("btn-editor-toggle-inspector");
inline const QString resultsGroup = QStringLiteral("results-group-view");
inline const QString statusBar = QStringLiteral("workbench-status-bar");
inline const QString transactionDialog = QStringLiteral("transaction-dialog");
inline const QString alert = QStringLiteral("workbench-alert");
inline const QString tabBar = QStringLiteral("editor-tab-bar");
inline const QString tabItem = QStringLiteral("editor-tab");
inline const QString tabClose = QStringLiteral("editor-tab-close");
inline const QString closeTabQuestion = QStringLiteral("editor-tab-close-question");
inline const QString addTab = QStringLiteral("editor-tab-add");
inline const QString tabContent = QStringLiteral("editor-tab-content");
inline const QString saveSQLPanel = QStringLiteral("save-sql-panel");
inline const QString saveSQLAlert = QStringLiteral("save-sql-alert");

} // namespace WorkbenchObjectNames
