#pragma once

#include "execution/ExecutionProgress.h"
#include "project/InspectorState.h"

#include <QToolBar>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolButton;
class Spinner;

// The toolbar of a tab's workbench: the spinner while a run is under way,
// "Stopping…" while it stops, run current (Ctrl+Return), run all
// (Ctrl+Shift+Return), the "Mode" and "Errors" menus, stop (Escape) and the
// inspector toggle (Ctrl+Alt+0). It only shows and asks: the owner says
// what state to show and acts on the requests. The two menus write their
// settings themselves and then announce the change. Its shortcuts act in the
// window that shows it. GUI thread.
class WorkbenchToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit WorkbenchToolbar(QWidget *parent = nullptr);

    // Enables and shows the items for a run's progress and the statement
    // that run current would run.
    void setRunState(ExecutionProgress progress, bool hasFocusedStatement);
    // Help text of the toggle: show or hide the inspector.
    void setInspectorState(const InspectorState &state);
    // Checks the menu entries of the stored settings.
    void showSettings();

    [[nodiscard]] QAction *runCurrentAction() const noexcept { return m_runCurrent; }
    [[nodiscard]] QAction *runAllAction() const noexcept { return m_runAll; }
    [[nodiscard]] QAction *stopAction() const noexcept { return m_stop; }
    [[nodiscard]] QAction *toggleInspectorAction() const noexcept { return m_toggleInspector; }
    [[nodiscard]] QMenu *runModeMenu() const noexcept { return m_runModeMenu; }
    [[nodiscard]] QMenu *errorModeMenu() const noexcept { return m_errorModeMenu; }

signals:
    void runCurrentRequested();
    void runAllRequested();
    void stopRequested();
    void toggleInspectorRequested();
    // A menu entry wrote its setting.
    void settingsChanged();

private:
    QAction *addButton(QAction *action, const QString &objectName, Qt::ToolButtonStyle style);
    QMenu *addSettingMenu(const QString &title, const QString &objectName);

    Spinner *m_spinner;
    QLabel *m_stopping;
    QAction *m_runCurrent;
    QAction *m_runAll;
    QAction *m_stop;
    QAction *m_toggleInspector;
    QMenu *m_runModeMenu;
    QMenu *m_errorModeMenu;
    QActionGroup *m_runModes;
    QActionGroup *m_errorModes;
};
