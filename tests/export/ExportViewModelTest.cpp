// The export run: its states and flags, the file and clipboard exports on a
// worker, their messages, cancellation, and runs that overlap.

#include "ExportTestSupport.h"

#include "export/ExportActions.h"
#include "export/ExportViewModel.h"

#include "common/TestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

using namespace export_test;
using State = ExportViewModel::ViewState;

namespace {

// Each test gets its own view model, temporary folder and release flag; the application object is
// set up once for the suite, before the first view model exists.
class ExportViewModelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("export-view-model-tests"); }

    // Waits for the state and for the end of the run together, so that what a test reads next is
    // the outcome of a finished run and not a state seen on the way.
    bool waitForState(State state)
    {
        return test_support::waitFor([&] { return viewModel.viewState() == state && !viewModel.isRunning(); });
    }

    // An action that holds its worker until released.
    ExportAction heldAction()
    {
        // The action ignores its ExportTask, so cancelling does not end it; it returns only once
        // `released` is set, which it polls every 2 ms. It captures the fixture, so a test that
        // uses it must set the flag before it ends.
        return [this](const QueryResultExport &, const QueryResultExport::Progress &, const ExportTask &) {
            while (!released.load())
                QThread::msleep(2);
            return ExportActionResult{Message(QStringLiteral("held run")), {}, true};
        };
    }

    QTemporaryDir dir;
    ExportViewModel viewModel;
    // Atomic because the test's thread sets it while a worker reads it.
    std::atomic_bool released{false};
};

TEST_F(ExportViewModelTest, eachStateDerivesItsFlags)
{
    // Raw numbers without a state give nullopt instead of falling back to some default state.
    EXPECT_EQ(ExportViewModel::viewStateFromRawValue(0), std::nullopt);
    EXPECT_EQ(ExportViewModel::viewStateFromRawValue(6), std::nullopt);
    EXPECT_EQ(ExportViewModel::viewStateFromRawValue(3), State::exportingToFile);

    // A failed run leaves a message, a raised sheet and the cancel button.
    viewModel.startExport(State::exportingToFile, {},
                          ExportActions::fileExportAction(numbers(2), QUrl(QStringLiteral("https://example.com/x"))));
    ASSERT_TRUE(waitForState(State::showMessage));
    ASSERT_TRUE(viewModel.message());

    struct Row {
        State state;
        bool cancelButton;
        bool sheet;
        bool message;
    };
    // The order of the rows matters, as they run one after another on the same view model. The
    // message of the failed run survives the first four states, and `input` then clears both
    // message and sheet. That is why exporting and exportingToFile appear twice: exporting shows a
    // sheet in the second row, while the message is there, and none in the sixth, after `input`.
    const Row rows[] = {
        {State::success, true, true, true},   {State::exporting, true, true, true},
        {State::exportingToFile, false, true, true}, {State::showMessage, true, true, true},
        {State::input, false, false, false},  {State::exporting, true, false, false},
        {State::exportingToFile, false, true, false}, {State::input, false, false, false},
    };
    for (const Row &row : rows) {
        viewModel.setViewState(row.state);
        EXPECT_EQ(viewModel.showCancelButton(), row.cancelButton) << int(row.state);
        EXPECT_EQ(viewModel.showExportProgress(), row.sheet) << int(row.state);
        EXPECT_EQ(viewModel.message().has_value(), row.message) << int(row.state);
    }
    // The failed run reported no row, and setting states by hand does not move the progress.
    EXPECT_EQ(viewModel.exportProgress(), 0.0);
}

TEST_F(ExportViewModelTest, anEmptyFileExportSucceedsAndTheSheetClosesTwoSecondsLater)
{
    const QString path = dir.filePath(QStringLiteral("table-export.csv"));
    QSignalSpy progress(&viewModel, &ExportViewModel::exportProgressChanged);
    // When the run succeeded and when the sheet went, as the GUI thread saw them.
    QElapsedTimer clock;
    clock.start();
    // -1 means "not seen yet", since 0 is a possible clock reading.
    qint64 succeededAt = -1;
    qint64 hiddenAt = -1;
    // Both connections are made before the run starts, so neither change can be missed, and both
    // read the same clock, so the two times can be subtracted.
    QObject::connect(&viewModel, &ExportViewModel::viewStateChanged, &viewModel, [&] {
        if (viewModel.viewState() == State::success)
            succeededAt = clock.elapsed();
    });
    QObject::connect(&viewModel, &ExportViewModel::showExportProgressChanged, &viewModel, [&] {
        if (!viewModel.showExportProgress())
            hiddenAt = clock.elapsed();
    });
    viewModel.startExport(State::exportingToFile, {},
                          ExportActions::fileExportAction(snapshot({QStringLiteral("a"), QStringLiteral("b")}, {}),
                                                          QUrl::fromLocalFile(path)));
    // The sheet is up as soon as startExport() returns, before the worker's answer has been waited
    // for.
    EXPECT_TRUE(viewModel.showExportProgress());
    ASSERT_TRUE(waitForState(State::success));
    ASSERT_TRUE(viewModel.message());
    EXPECT_EQ(viewModel.message()->content, QStringLiteral("Result exported to file: table-export.csv"));
    EXPECT_EQ(viewModel.message()->type, Message::MessageType::default_);
    EXPECT_TRUE(viewModel.showCancelButton());
    EXPECT_EQ(readFile(path), QByteArray("a,b\r\n"));

    ASSERT_TRUE(test_support::waitFor([&] { return hiddenAt >= 0; }));
    // The bound is 10 ms under the two seconds to allow for rounding in the timer and the clock.
    // Success at 40 and hiding at 2035, for example, differ by 1995 and pass.
    EXPECT_GE(hiddenAt - succeededAt, 1990);
    EXPECT_EQ(progress.count(), 0) << "no rows, no progress";
    // Closing the sheet only hides it; the state does not go back to `input`.
    EXPECT_EQ(viewModel.viewState(), State::success);
}

TEST_F(ExportViewModelTest, theClipboardGetsTheExactTextAndKeepsItsOwnWhenCancelled)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    viewModel.reset();
    // The first column name contains the chosen delimiter, so it must come out quoted, while the
    // plain name and the cell stay bare and the null cell becomes the word NULL.
    viewModel.startExport(State::exporting, {ExportOptions::FormatSelection::csv, ExportOptions::CsvDelimiter::semicolon},
                          ExportActions::clipboardExportAction(
                              snapshot({QStringLiteral("a;b"), QStringLiteral("c")}, {{text("x"), RowField::null()}})));
    EXPECT_FALSE(viewModel.showExportProgress());
    EXPECT_TRUE(viewModel.showCancelButton());
    ASSERT_TRUE(waitForState(State::success));
    EXPECT_EQ(clipboard->text(), QStringLiteral("\"a;b\";c\r\nx;NULL\r\n"));
    EXPECT_EQ(viewModel.message()->content, QStringLiteral("Result copied to clipboard"));

    // Text planted here tells an untouched clipboard apart from one that the cancelled run emptied
    // or filled.
    clipboard->setText(QStringLiteral("what was there"));
    viewModel.reset();
    // The result is large so that the cancel on the next line arrives while the run is still
    // going; a handful of rows could be copied before it.
    viewModel.startExport(State::exporting, {}, ExportActions::clipboardExportAction(numbers(200'000)));
    viewModel.cancelExport();
    ASSERT_TRUE(waitForState(State::showMessage)) << "a cancelled run says so";
    EXPECT_EQ(clipboard->text(), QStringLiteral("what was there"));
    ASSERT_TRUE(viewModel.message());
    EXPECT_EQ(viewModel.message()->content, QStringLiteral("Export cancelled"));
    EXPECT_EQ(viewModel.message()->type, Message::MessageType::default_);
}

TEST_F(ExportViewModelTest, failuresAreErrorMessages)
{
    // The first URL is not a local file and has a fixed error text. The second points into a
    // folder that does not exist, where the wording depends on the system, so an empty expectation
    // means that only the prefix is compared.
    const std::pair<QUrl, QString> cases[] = {
        {QUrl(QStringLiteral("https://example.com/table-export.csv")), QStringLiteral("Error exporting results: invalidFileURL")},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing/table-export.csv"))), QString()},
    };
    for (const auto &[url, expected] : cases) {
        // Clears the message and sheet of the case before, which would otherwise satisfy the
        // checks below on their own.
        viewModel.reset();
        viewModel.startExport(State::exportingToFile, {}, ExportActions::fileExportAction(numbers(3), url));
        ASSERT_TRUE(waitForState(State::showMessage));
        ASSERT_TRUE(viewModel.message());
        EXPECT_EQ(viewModel.message()->type, Message::MessageType::error);
        EXPECT_TRUE(viewModel.message()->content.startsWith(QStringLiteral("Error exporting results: ")));
        if (!expected.isEmpty()) {
            EXPECT_EQ(viewModel.message()->content, expected);
        }
        EXPECT_TRUE(viewModel.showCancelButton());
        EXPECT_TRUE(viewModel.showExportProgress()) << "the sheet stays until it is dismissed";
    }
}

TEST_F(ExportViewModelTest, aCancelledFileExportLeavesTheOldFileAsItWas)
{
    const QString path = dir.filePath(QStringLiteral("table-export.csv"));
    writeFile(path, "the old content");
    viewModel.startExport(State::exportingToFile, {},
                          ExportActions::fileExportAction(numbers(300'000), QUrl::fromLocalFile(path)));
    // Short enough to keep the test quick, yet long enough for the check that the sheet is still
    // up when the message appears.
    viewModel.setCloseDelay(std::chrono::milliseconds(100));
    viewModel.cancelExport();
    ASSERT_TRUE(waitForState(State::showMessage));
    EXPECT_EQ(viewModel.message()->content, QStringLiteral("Export cancelled"));
    EXPECT_TRUE(viewModel.showExportProgress()) << "the sheet shows the message";
    EXPECT_TRUE(test_support::waitFor([&] { return !viewModel.showExportProgress(); }));
    EXPECT_EQ(readFile(path), QByteArray("the old content"));
    // Listing the folder shows that the cancelled run left no partial or temporary file beside the
    // old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("table-export.csv")});
}

TEST_F(ExportViewModelTest, aNewRunKeepsItsSheetWhenTheLastRunsTimerFires)
{
    // The first run's timer is due about 200 ms after its success, and the wait of 600 ms below
    // goes well past that. If the timer still acted on the new run, the sheet would be gone by
    // then.
    viewModel.setCloseDelay(std::chrono::milliseconds(200));
    viewModel.startExport(State::exportingToFile, {},
                          ExportActions::fileExportAction(numbers(3), QUrl::fromLocalFile(dir.filePath(QStringLiteral("one.csv")))));
    ASSERT_TRUE(waitForState(State::success));

    viewModel.reset();
    viewModel.startExport(State::exportingToFile, {}, heldAction());
    QElapsedTimer waited;
    waited.start();
    // The condition is nothing but elapsed time. A plain sleep would block the GUI thread, so the
    // timer under test could not fire.
    test_support::waitFor([&] { return waited.elapsed() > 600; });
    EXPECT_TRUE(viewModel.showExportProgress());
    EXPECT_EQ(viewModel.viewState(), State::exportingToFile);

    released = true;
    ASSERT_TRUE(waitForState(State::success));
    EXPECT_EQ(viewModel.message()->content, QStringLiteral("held run"));
    // The new run still gets a close of its own once it succeeds.
    EXPECT_TRUE(test_support::waitFor([&] { return !viewModel.showExportProgress(); }));
}

TEST_F(ExportViewModelTest, theAnswerOfAReplacedRunIsDropped)
{
    // The first run is stuck in its worker while the second starts and finishes, so the older
    // answer is sure to come last.
    viewModel.startExport(State::exporting, {}, heldAction());
    viewModel.startExport(State::exporting, {}, ExportActions::clipboardExportAction(numbers(2)));
    ASSERT_TRUE(waitForState(State::success));
    // Released only after the second run's message is in place, so a late answer would have
    // something to overwrite; the 200 ms below give it time to arrive.
    released = true;
    QElapsedTimer waited;
    waited.start();
    test_support::waitFor([&] { return waited.elapsed() > 200; });
    EXPECT_EQ(viewModel.message()->content, QStringLiteral("Result copied to clipboard"));
}

TEST_F(ExportViewModelTest, progressReachesTheWindowAFewTimesASecondAndEndsAtOne)
{
    QSignalSpy progress(&viewModel, &ExportViewModel::exportProgressChanged);
    viewModel.startExport(State::exporting, {},
                          [](const QueryResultExport &, const QueryResultExport::Progress &relay, const ExportTask &) {
                              QElapsedTimer clock;
                              clock.start();
                              constexpr int steps = 2'000'000;
                              // Relays far more often than a window needs to be told. The last
                              // step divides 2,000,000 by itself, which is exactly 1.0, so the
                              // final value can be compared without a tolerance.
                              for (int i = 1; i <= steps; ++i)
                                  relay(double(i) / steps);
                              // The time spent in the loop travels back as the message text, so
                              // that the limit on signals can follow the speed of the machine.
                              return ExportActionResult{Message(QString::number(clock.elapsed())), {}, false};
                          });
    ASSERT_TRUE(waitForState(State::success));
    const double seconds = viewModel.message()->content.toDouble() / 1000.0;
    EXPECT_EQ(viewModel.exportProgress(), 1.0);
    EXPECT_GE(progress.count(), 1);
    // Allows 70 signals for each second of the loop and two more for the start and the end: a loop
    // of 0.5 s may give int(35) + 2 = 37.
    EXPECT_LE(progress.count(), int(seconds * 70) + 2);
}

} // namespace
