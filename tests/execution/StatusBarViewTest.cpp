/*
 * Checks the status bar's labels for run time, run mode, error mode, transaction state and caret
 * position. A bar is built on a StatusBarModel and the results model; the tests then run SQL
 * through the workbench or set values directly and read back text, colour and visibility. The user
 * settings are redirected to a temporary folder, because the modes shown at the start come from
 * them. The bars are not shown on screen, so visibility is checked with isHidden(), which reports
 * the label's own state.
 */
#include "execution/StatusBarView.h"

#include "editor/StatusBarModel.h"
#include "project/AppColor.h"
#include "project/AppSettings.h"
#include "project/FormatDuration.h"

#include "support/WorkbenchRun.h"

#include <QLabel>

using namespace execution_test;

class StatusBarViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("execution-widget-tests"); }

    // The user settings live in a temporary folder of their own.
    void SetUp() override
    {
        // setPath() works per format, so both are redirected. It affects only QSettings objects
        // created afterwards, which is why it runs before the test body builds a bar.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    }

    // Gives null for an unknown name. The two helpers below dereference the result and so need the
    // label to exist.
    [[nodiscard]] QLabel *label(const StatusBarView &bar, const char *name) const
    {
        return bar.findChild<QLabel *>(QString::fromLatin1(name));
    }
    [[nodiscard]] QString title(const StatusBarView &bar, const char *name) const
    {
        return label(bar, name)->text();
    }
    // Reads the palette role that a label draws its text with. Tests compare it with an AppColor
    // or with the bar's own text colour for a label that is not highlighted.
    [[nodiscard]] QColor colour(const StatusBarView &bar, const char *name) const
    {
        return label(bar, name)->palette().color(QPalette::WindowText);
    }

    // Declared before the workbench and so destroyed after it: the folder is removed only once the
    // workbench is gone.
    QTemporaryDir settingsFolder;
    WorkbenchRun workbench{"CREATE TABLE t(x); INSERT INTO t VALUES (1);"};
};

TEST_F(StatusBarViewTest, showsTheTimeTakenOnlyAfterARunWithResults)
{
    StatusBarView bar(workbench.viewModel.statusBarModel(), &workbench.results);
    EXPECT_TRUE(label(bar, "status-bar-took")->isHidden()) << "before the first run";
    EXPECT_EQ(title(bar, "status-bar-run-mode-title"), QStringLiteral("Alert mode"));
    EXPECT_EQ(title(bar, "status-bar-autocommit-title"), QStringLiteral("Autocommit: On"));

    workbench.run(QStringLiteral("SELECT x FROM t"));
    EXPECT_FALSE(label(bar, "status-bar-took")->isHidden());
    // The duration differs from run to run, so the expected text is formatted from the value
    // recorded in the result.
    EXPECT_EQ(title(bar, "status-bar-took"),
              QStringLiteral("Took: ") + formatDuration(workbench.results.operationResult()->metadata().duration));

    workbench.results.clear();
    EXPECT_TRUE(label(bar, "status-bar-took")->isHidden()) << "a run with nothing to show";
}

TEST_F(StatusBarViewTest, showsTheModesOfTheSettings)
{
    // The modes are the integers stored in the settings. Run mode 1 asks for confirmation and 0 is
    // quiet; error mode 0 stops at the first error and 1 goes on. Blue is expected for quiet and
    // for ignoring errors.
    struct Case {
        int runMode;
        int errorMode;
        const char *runTitle;
        bool runBlue;
        const char *runTooltip;
        const char *errorTitle;
        bool errorBlue;
    };
    const Case cases[] = {
        {1, 0, "Alert mode", false,
         "Query execution needs to be confirmed, if the query contains destructive statements", "Stop on first error",
         false},
        {0, 1, "Quiet mode", true, "The SQL query will be executed without requiring user confirmation",
         "Ignore errors", true},
    };
    for (const Case &c : cases) {
        // The settings are written before the bar is built, since the new bar must show them
        // without any further call.
        AppSettings::setValue(AppSettings::Key::editorWarnOnDestructiveStatements, c.runMode);
        AppSettings::setValue(AppSettings::Key::editorErrorExecutionMode, c.errorMode);
        StatusBarView bar(workbench.viewModel.statusBarModel(), &workbench.results);
        EXPECT_EQ(title(bar, "status-bar-run-mode-title"), QString::fromLatin1(c.runTitle));
        EXPECT_EQ(bar.findChild<QWidget *>(QStringLiteral("status-bar-run-mode"))->toolTip(),
                  QString::fromLatin1(c.runTooltip));
        EXPECT_EQ(title(bar, "status-bar-error-mode-title"), QString::fromLatin1(c.errorTitle));
        const QColor primary = bar.palette().color(QPalette::WindowText);
        EXPECT_EQ(colour(bar, "status-bar-run-mode-title"), c.runBlue ? AppColor::systemBlue() : primary);
        EXPECT_EQ(colour(bar, "status-bar-error-mode-title"), c.errorBlue ? AppColor::systemBlue() : primary);
    }

    // The last case left quiet mode and ignored errors in the settings, so this bar starts with
    // both and the setters have to change each title.
    StatusBarView bar(workbench.viewModel.statusBarModel(), &workbench.results);
    bar.setRunMode(RunMode::alert);
    bar.setErrorMode(ExecuteMode::stopOnFirstError);
    EXPECT_EQ(title(bar, "status-bar-run-mode-title"), QStringLiteral("Alert mode"));
    EXPECT_EQ(title(bar, "status-bar-error-mode-title"), QStringLiteral("Stop on first error"));
}

TEST_F(StatusBarViewTest, showsAnOpenTransactionInOrange)
{
    StatusBarView bar(workbench.viewModel.statusBarModel(), &workbench.results);
    // BEGIN without a COMMIT leaves the transaction open when the run ends, which turns autocommit
    // off.
    workbench.run(QStringLiteral("BEGIN; INSERT INTO t VALUES (2);"));
    EXPECT_EQ(title(bar, "status-bar-autocommit-title"), QStringLiteral("Autocommit: Off"));
    EXPECT_EQ(colour(bar, "status-bar-autocommit-title"), AppColor::systemOrange());
    EXPECT_EQ(bar.findChild<QWidget *>(QStringLiteral("status-bar-autocommit"))->property("symbol").toString(), QStringLiteral("circle.slash"));
    // The argument true asks for a rollback. The new state may arrive after the call returns, so
    // the title is polled before the colour is checked.
    workbench.viewModel.finalizeTransaction(true);
    EXPECT_TRUE(test_support::waitFor([&] { return title(bar, "status-bar-autocommit-title").endsWith(QStringLiteral("On")); }));
    EXPECT_EQ(colour(bar, "status-bar-autocommit-title"), bar.palette().color(QPalette::WindowText));
}

TEST_F(StatusBarViewTest, showsTheCaretPositionFromTwoLinesOn)
{
    // A model of its own lets the test set lines and caret directly, without an editor or a run.
    StatusBarModel model;
    StatusBarView bar(&model, &workbench.results);
    QLabel *position = label(bar, "status-bar-position");
    EXPECT_TRUE(position->isHidden()) << "a one-line text";
    // The hidden label keeps its place in the layout, so its neighbours do not move when the
    // position appears.
    EXPECT_TRUE(position->sizePolicy().retainSizeWhenHidden());
    EXPECT_GE(position->minimumWidth(), 80);

    model.setLines(10);
    EXPECT_FALSE(position->isHidden());
    EXPECT_EQ(position->text(), QStringLiteral("Lines: 10"));
    model.setCurrentLine(3);
    model.setCurrentCol(7);
    EXPECT_EQ(position->text(), QStringLiteral("Lines: 10 Line: 3 Col: 7"));
    // A caret without a column is still shown with its line, and the column is printed as -1.
    model.setCurrentCol(std::nullopt);
    EXPECT_EQ(position->text(), QStringLiteral("Lines: 10 Line: 3 Col: -1"));
}
