#pragma once

#include "RunMode.h"

#include "database_service/ExecuteMode.h"

#include <QPointer>
#include <QWidget>

class OperationResultsViewModel;
class QLabel;
class StatusBarModel;

// The 32-pixel bar under a workbench's editor: how long the last run took
// (only while there is a result), the run mode, the error mode, whether the
// connection is in autocommit mode, and the editor's line count with the
// caret's line and column (kept blank, its space reserved, for a one-line
// text). It only displays: the two modes come from the user settings, the
// rest from the status-bar model and the results holder. GUI thread.
class StatusBarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 32;
    static constexpr int positionMinimumWidth = 80;

    // `model` and `results` must outlive the view; the two modes are read
    // from the user settings.
    StatusBarView(StatusBarModel *model, OperationResultsViewModel *results, QWidget *parent = nullptr);

    [[nodiscard]] RunMode runMode() const noexcept { return m_runMode; }
    [[nodiscard]] ExecuteMode errorMode() const noexcept { return m_errorMode; }

public slots:
    // The settings have no change signal: whoever writes one of the two
    // modes tells the bar, with the new value or by asking it to read both.
    void setRunMode(RunMode mode);
    void setErrorMode(ExecuteMode mode);
    void reloadSettings();

private:
    struct ModeLabel {
        QWidget *box;
        QLabel *icon;
        QLabel *title;
    };

    ModeLabel addModeLabel(const char *objectName);
    // An invalid colour is the primary text colour.
    static void showMode(const ModeLabel &label, const QString &title, const QString &symbol, const QColor &colour);
    void refreshTook();
    void refreshModes();
    void refreshAutocommit();
    void refreshPosition();

    QPointer<StatusBarModel> m_model;
    QPointer<OperationResultsViewModel> m_results;
    RunMode m_runMode = RunMode::alert;
    ExecuteMode m_errorMode = ExecuteMode::stopOnFirstError;
    QWidget *m_row;
    QLabel *m_took;
    ModeLabel m_runModeLabel;
    ModeLabel m_errorModeLabel;
    ModeLabel m_autocommitLabel;
    QLabel *m_position;
};
