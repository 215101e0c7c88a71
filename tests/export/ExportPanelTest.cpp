// The export panel, its progress sheet and the toolbar host that joins them.

#include "ExportTestSupport.h"

#include "export/ExportActionPanelView.h"
#include "export/ExportProgressSheet.h"
#include "export/ExportProgressTitleView.h"
#include "export/ExportProgressView.h"
#include "export/ExportSettings.h"
#include "export/ExportViewModel.h"
#include "export/ResultsExportHost.h"

#include "common/GfmTable.h"
#include "common/TestApplication.h"
#include "project/AppSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

#include <unistd.h>

using namespace export_test;
using State = ExportViewModel::ViewState;

namespace {

// Finds a widget at any depth below `parent` by its object name, and gives null if none of that
// type has it. The names are therefore a contract between the views and these tests.
template<typename Widget>
Widget *child(QObject *parent, const char *name)
{
    return parent->findChild<Widget *>(QString::fromLatin1(name));
}

// Puts a real panel, host and view model around a button in a shown window. Tests click the
// widgets by object name and then wait with waitFor, because an export finishes later than the
// click that starts it.
class ExportPanelTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The suite's setup runs before the first fixture object is built, and Qt needs the
        // application before any widget such as `window` is created.
        test_support::ensureApplication<QApplication>("export-panel-tests");
        // Settings of this process's own, so that tests running side by side
        // never read each other's options.
        static QTemporaryDir settings;
        // Has to come before the settings are first opened: a new path does not affect QSettings
        // objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }

    void SetUp() override
    {
        // Each test starts from the defaults; the panel reads them when shown.
        AppSettings::store()->remove(ExportSettings::optionsKey);
        window.resize(600, 400);
        window.show();
    }

    // The host's callback reads this member anew on each call, so a test can replace it, or just
    // its size, before opening the panel.
    QueryResultSnapshot result = snapshot({QStringLiteral("id"), QStringLiteral("name")},
                                          {{RowField::integer(1), text("one")}, {RowField::integer(2), text("t|wo")}});
    QWidget window;
    // Owned by `window` as its child. The members below depend on this order: the host needs the
    // button, the panel and view model pointers come from the host, and the host is destroyed
    // before the window takes the button with it.
    QPushButton *button = new QPushButton(QStringLiteral("Export Results\u2026"), &window);
    ResultsExportHost host{button, [this] { return result; }};
    ExportActionPanelView *panel = host.panel();
    ExportViewModel *viewModel = host.viewModel();
    QTemporaryDir dir;
};

// The limit is inclusive: 100 * 1024 * 1024 = 104,857,600 bytes may still be copied, one byte more
// may not. Export to a file stays available in both cases.
TEST_F(ExportPanelTest, theClipboardTakesAtMostAHundredMebibytes)
{
    for (const auto &[size, enabled] : {std::pair{std::int64_t(104'857'600), true}, {std::int64_t(104'857'601), false}}) {
        // Only the recorded size changes, so no large result has to be built. It is set before the
        // panel opens.
        result.resultSetMemorySize = size;
        host.openPanel();
        EXPECT_EQ(child<QPushButton>(panel, "export-copy-to-clipboard-btn")->isEnabled(), enabled) << size;
        EXPECT_TRUE(child<QPushButton>(panel, "export-to-file-btn")->isEnabled()) << size;
        // Closes the panel so that the next size is tried on a newly opened one.
        panel->hide();
    }
}

TEST_F(ExportPanelTest, markdownDisablesTheDelimiterAndKeepsIt)
{
    host.openPanel();
    auto *delimiter = child<QComboBox>(panel, "export-csv-delimiter");
    EXPECT_TRUE(delimiter->isEnabled());
    delimiter->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt sends only for a user's
    // choice, so the test sends it itself.
    emit delimiter->activated(1);
    child<QRadioButton>(panel, "export-format-markdown")->click();
    EXPECT_FALSE(delimiter->isEnabled());
    // Disabling the box must not reset it: the semicolon is still shown now and still chosen after
    // the switch back to CSV.
    EXPECT_EQ(delimiter->currentText(), QStringLiteral("Use ; as the field delimiter"));
    child<QRadioButton>(panel, "export-format-csv")->click();
    EXPECT_TRUE(delimiter->isEnabled());
    EXPECT_EQ(panel->options().csvDelimiter, ExportOptions::CsvDelimiter::semicolon);
}

TEST_F(ExportPanelTest, theOptionsAreStoredAndRestored)
{
    host.openPanel();
    child<QRadioButton>(panel, "export-format-markdown")->click();
    child<QRadioButton>(panel, "export-blobs-sqliteBLobString")->click();
    const ExportOptions chosen{ExportOptions::FormatSelection::markdown, ExportOptions::CsvDelimiter::comma,
                               ExportOptions::BlobFieldStrategy::sqliteBLobString};
    // The clicks alone have stored the options; no export was started and the panel was not
    // closed.
    EXPECT_EQ(AppSettings::store()->value(ExportSettings::optionsKey).toString(), chosen.rawValue());

    // A second panel with its own view model shares nothing with the first but the stored
    // settings, so whatever it shows was read from them. It is never shown on screen.
    ExportViewModel other;
    ExportActionPanelView reopened(&other, [this] { return result; });
    EXPECT_EQ(reopened.options(), chosen);
    EXPECT_TRUE(child<QRadioButton>(&reopened, "export-format-markdown")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&reopened, "export-blobs-sqliteBLobString")->isChecked());

    // An object without the members cannot be read, so loading falls back to the defaults.
    AppSettings::store()->setValue(ExportSettings::optionsKey, QStringLiteral("{}"));
    EXPECT_EQ(ExportSettings::loadOptions(), ExportOptions());
}

TEST_F(ExportPanelTest, theSaveDialogSuggestsANamePerFormat)
{
    using Format = ExportOptions::FormatSelection;
    EXPECT_EQ(ExportActionPanelView::exportFileName(Format::csv), QStringLiteral("table-export.csv"));
    EXPECT_EQ(ExportActionPanelView::exportFileName(Format::markdown), QStringLiteral("table-export.md"));
    EXPECT_EQ(ExportActionPanelView::exportFileName(Format::latex), QStringLiteral("table-export.tex"));

    QString suggested;
    // Replaces the file dialog: it notes the suggested name and answers with no URL, as a
    // cancelled dialog does.
    panel->setSaveDialog([&](QWidget *, const QString &name, auto done) {
        suggested = name;
        done(std::nullopt);
    });
    host.openPanel();
    child<QRadioButton>(panel, "export-format-markdown")->click();
    child<QPushButton>(panel, "export-to-file-btn")->click();
    EXPECT_EQ(suggested, QStringLiteral("table-export.md"));
    EXPECT_TRUE(panel->isVisible()) << "a cancelled dialog brings the form back";
    // Cancelling the dialog is not an export, so the view model is back at the input form and
    // leaves no message.
    EXPECT_EQ(viewModel->viewState(), State::input);
    EXPECT_FALSE(child<QPushButton>(panel, "export-to-file-btn")->isHidden());
}

TEST_F(ExportPanelTest, copyToClipboardCopiesThenClosesThePanel)
{
    // The panel closes itself this long after a success; the delay leaves time to check the
    // success state before it does.
    viewModel->setCloseDelay(std::chrono::milliseconds(400));
    host.openPanel();
    child<QRadioButton>(panel, "export-format-markdown")->click();
    child<QPushButton>(panel, "export-copy-to-clipboard-btn")->click();
    // The checks below need the finished state, since the clipboard is filled only once the export
    // is done.
    ASSERT_TRUE(test_support::waitFor([&] { return viewModel->viewState() == State::success; }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("|id|name|\n| --- | --- |\n| 1 | one |\n| 2 | t\\|wo |\n"));
    // Reads the copied text back as a table: the escaped t\|wo must turn into the cell t|wo again
    // and not split into two.
    EXPECT_EQ(test_support::gfmTable(QGuiApplication::clipboard()->text().toUtf8()),
              (QList<QStringList>{{QStringLiteral("id"), QStringLiteral("name")},
                                  {QStringLiteral("1"), QStringLiteral("one")},
                                  {QStringLiteral("2"), QStringLiteral("t|wo")}}));
    EXPECT_EQ(child<QLabel>(panel, "export-message")->text(), QStringLiteral("Result copied to clipboard"));
    EXPECT_FALSE(child<QPushButton>(panel, "export-panel-cancel")->isHidden());
    // The cancel button stays in its place but cannot be pressed, as there is nothing left to
    // cancel.
    EXPECT_FALSE(child<QPushButton>(panel, "export-panel-cancel")->isEnabled());
    ASSERT_TRUE(test_support::waitFor([&] { return !panel->isVisible(); }));
    // Once closed, the view model is ready for the next run.
    EXPECT_EQ(viewModel->viewState(), State::input);
}

// The first success starts a 400 ms timer that closes the panel. A second run begins before it
// fires, and the timer of the first must not close the panel over the second.
TEST_F(ExportPanelTest, aNewRunKeepsThePanelWhenTheLastSuccessTimerFires)
{
    viewModel->setCloseDelay(std::chrono::milliseconds(400));
    host.openPanel();
    child<QPushButton>(panel, "export-copy-to-clipboard-btn")->click();
    ASSERT_TRUE(test_support::waitFor([&] { return viewModel->viewState() == State::success; }));

    std::atomic_bool released{false};
    // This run cannot end until `released` is set, so the state stays at exporting for as long as
    // the test needs. The loop must run on a thread other than the test's, which has to go on to
    // set the flag.
    viewModel->startExport(State::exporting, {}, [&](const QueryResultExport &, const auto &, const ExportTask &) {
        while (!released.load())
            QThread::msleep(2);
        return ExportActionResult{Message(QStringLiteral("second")), {}, false};
    });
    QElapsedTimer waited;
    waited.start();
    // Lets events run for over 900 ms, more than twice the close delay, so the old timer has had
    // its chance to fire.
    test_support::waitFor([&] { return waited.elapsed() > 900; });
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(viewModel->viewState(), State::exporting);
    EXPECT_TRUE(child<QPushButton>(panel, "export-panel-cancel")->isEnabled());
    released = true;
    // The action refers to the local `released`, so the run must be over before the test returns.
    ASSERT_TRUE(test_support::waitFor([&] { return !viewModel->isRunning(); }));
}

TEST_F(ExportPanelTest, aFileExportRaisesTheSheetUntilTheFileIsWritten)
{
    viewModel->setCloseDelay(std::chrono::milliseconds(100));
    const QString path = dir.filePath(QStringLiteral("table-export.csv"));
    // Answers at once with a path, so the export has started and the sheet exists by the time
    // click() returns.
    panel->setSaveDialog([&](QWidget *, const QString &, auto done) { done(QUrl::fromLocalFile(path)); });
    host.openPanel();
    child<QPushButton>(panel, "export-to-file-btn")->click();
    ASSERT_TRUE(host.sheet());
    EXPECT_TRUE(host.sheet()->isVisible());
    EXPECT_EQ(child<QLabel>(host.sheet(), "export-title")->text(), QStringLiteral("Export 2 Rows"));
    ASSERT_TRUE(test_support::waitFor([&] { return viewModel->viewState() == State::success; }));
    // The CSV text leaves t|wo as it is, since a pipe has no meaning there.
    EXPECT_EQ(readFile(path), QByteArray("id,name\r\n1,one\r\n2,t|wo\r\n"));
    EXPECT_EQ(child<QLabel>(host.sheet(), "export-message")->text(),
              QStringLiteral("Result exported to file: table-export.csv"));
    // As in the panel, the button is disabled after a success, and the sheet then closes by itself
    // once the delay is over.
    EXPECT_FALSE(host.sheet()->cancelButton()->isEnabled());
    EXPECT_TRUE(test_support::waitFor([&] { return !host.sheet()->isVisible(); }));
}

TEST_F(ExportPanelTest, closingThePanelOrTheSheetStopsTheRunningExport)
{
    // So many rows keep the export busy long enough for the test to close the panel while it still
    // runs.
    result = numbers(300'000);
    // A marker: it is still there at the end only if the stopped export did not touch the
    // clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    host.openPanel();
    child<QPushButton>(panel, "export-copy-to-clipboard-btn")->click();
    panel->hide();
    // Hiding the panel merely asks the run to stop, so the test waits until it has ended.
    ASSERT_TRUE(test_support::waitFor([&] { return !viewModel->isRunning(); }));
    EXPECT_EQ(viewModel->viewState(), State::showMessage);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    const QString path = dir.filePath(QStringLiteral("table-export.csv"));
    // Existing content that a stopped export must leave whole, with no part of the new file in its
    // place.
    writeFile(path, "old");
    panel->setSaveDialog([&](QWidget *, const QString &, auto done) { done(QUrl::fromLocalFile(path)); });
    host.openPanel();
    child<QPushButton>(panel, "export-to-file-btn")->click();
    ASSERT_TRUE(host.sheet() && host.sheet()->isVisible());
    host.sheet()->reject();
    // The progress flag falls as soon as the sheet is dismissed, before the run itself has ended.
    EXPECT_FALSE(viewModel->showExportProgress());
    ASSERT_TRUE(test_support::waitFor([&] { return !viewModel->isRunning(); }));
    EXPECT_EQ(viewModel->viewState(), State::showMessage);
    // Checked after the run has ended, because its closing message must not raise the sheet again.
    EXPECT_FALSE(host.sheet()->isVisible()) << "a dismissed sheet stays closed";
    EXPECT_EQ(readFile(path), QByteArray("old"));
}

// Unlike dismissing the panel or the sheet, pressing a cancel button keeps the view open with the
// message "Export cancelled".
TEST_F(ExportPanelTest, aCancelledExportSaysSoInThePanelAndInTheSheet)
{
    result = numbers(400'000);
    viewModel->setCloseDelay(std::chrono::milliseconds(200));
    host.openPanel();
    child<QPushButton>(panel, "export-copy-to-clipboard-btn")->click();
    auto *cancel = child<QPushButton>(panel, "export-panel-cancel");
    ASSERT_TRUE(cancel->isEnabled());
    cancel->click();
    ASSERT_TRUE(test_support::waitFor([&] { return !viewModel->isRunning(); }));
    EXPECT_TRUE(panel->isVisible());
    auto *message = child<QLabel>(panel, "export-message");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Export cancelled"));

    const QString path = dir.filePath(QStringLiteral("table-export.csv"));
    panel->setSaveDialog([&](QWidget *, const QString &, auto done) { done(QUrl::fromLocalFile(path)); });
    // Closing and reopening the panel leaves the message of the first run behind, so that the
    // second starts from the form.
    panel->hide();
    host.openPanel();
    child<QPushButton>(panel, "export-to-file-btn")->click();
    ASSERT_TRUE(host.sheet() && host.sheet()->isVisible());
    host.sheet()->cancelButton()->click();
    ASSERT_TRUE(test_support::waitFor([&] { return !viewModel->isRunning(); }));
    // The wait above ends as soon as the run does, well within the 200 ms close delay, so the
    // sheet is still up here.
    EXPECT_TRUE(host.sheet()->isVisible()) << "the sheet stays to say so";
    EXPECT_EQ(child<QLabel>(host.sheet(), "export-message")->text(), QStringLiteral("Export cancelled"));
    // The cancelled sheet then closes by itself; the user does not have to dismiss it.
    EXPECT_TRUE(test_support::waitFor([&] { return !host.sheet()->isVisible(); }));
}

// The panel's own save dialog, the toolkit's file dialog the program shows:
// a name typed into it and accepted starts the export into that file.
TEST_F(ExportPanelTest, theToolkitsSaveDialogStartsTheExport)
{
    viewModel->setCloseDelay(std::chrono::milliseconds(100));
    const QString path = dir.filePath(QStringLiteral("chosen.csv"));
    host.openPanel();
    child<QPushButton>(panel, "export-to-file-btn")->click();
    // No test dialog is set here, so the panel opens its own. It appears as a separate top-level
    // window, perhaps after a moment, and is searched for until it is visible.
    QFileDialog *dialog = nullptr;
    ASSERT_TRUE(test_support::waitFor([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<QFileDialog *>(top); candidate && candidate->isVisible())
                dialog = candidate;
        }
        return dialog != nullptr;
    }));
    // This is the object name Qt gives the name field of its own file dialog. A native platform
    // dialog has no such child.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name) << "not the toolkit's own dialog";
    name->setText(path);
    // Return in the name field accepts the dialog, as a user would. The name is an absolute path,
    // so the dialog's current folder does not matter.
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(test_support::waitFor([&] { return viewModel->viewState() == State::success; }));
    EXPECT_EQ(readFile(path), QByteArray("id,name\r\n1,one\r\n2,t|wo\r\n"));
}

// In a folder the user may not write, no temporary file can be made beside
// a file that the user may write: that file is written in place.
TEST_F(ExportPanelTest, aWritableFileInAFolderThatIsNotIsWrittenInPlace)
{
    viewModel->setCloseDelay(std::chrono::milliseconds(100));
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    const QString folder = dir.filePath(QStringLiteral("locked"));
    const QString path = folder + QStringLiteral("/table-export.csv");
    // At 36 bytes this is longer than the 24 bytes of the export, so writing in place without
    // truncating would leave a visible tail.
    writeFile(path, "old content, longer than the new one");
    // The user: whoever runs the test, or nobody for root, who may write
    // anywhere.
    using P = QFileDevice;
    // A QTemporaryDir is open to its owner alone. Reading and entering it are allowed to all here,
    // so that the other user taken on below can reach the folder inside.
    QFile::setPermissions(dir.path(), P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup
                                          | P::ReadOther | P::ExeOther);
    // The file itself is writable by everyone; what stands in the way is only its folder.
    QFile::setPermissions(path, P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup | P::ReadOther
                                    | P::WriteOther);
    // Comes last, because the file could not have been created once the folder had lost its write
    // permission.
    QFile::setPermissions(folder, P::ReadOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup | P::ReadOther
                                      | P::ExeOther);
    // Permission bits do not hold root back, so as root the test would pass without trying the
    // case.
    const bool root = geteuid() == 0;
    if (root) {
        // Changes the effective user only, which lets the process return to root afterwards.
        ASSERT_EQ(seteuid(65534), 0);
    }
    // Runs on every later exit, failed assertions included. Root has to come back first, since
    // only the owner or root may change the folder's permissions, and the folder must be writable
    // again so that `dir` can delete its content.
    const auto restore = qScopeGuard([&] {
        if (root) {
            [[maybe_unused]] const int back = seteuid(0);
        }
        QFile::setPermissions(folder, P::ReadOwner | P::WriteOwner | P::ExeOwner);
    });
    // Proves the setup: if a new file could be made here, the export would not be forced to write
    // in place.
    ASSERT_FALSE(QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly)) << "the folder takes new files";

    panel->setSaveDialog([&](QWidget *, const QString &, auto done) { done(QUrl::fromLocalFile(path)); });
    host.openPanel();
    child<QPushButton>(panel, "export-to-file-btn")->click();
    // Waits for the end of the run and not for success, so that a failure shows its message at
    // once instead of a timeout.
    ASSERT_TRUE(test_support::waitFor([&] { return !viewModel->isRunning(); }));
    ASSERT_TRUE(viewModel->message());
    EXPECT_EQ(viewModel->viewState(), State::success) << viewModel->message()->content.toStdString();
    EXPECT_EQ(readFile(path), QByteArray("id,name\r\n1,one\r\n2,t|wo\r\n"));
}

// Only exactly one row takes the singular; zero reads "0 Rows".
TEST(ExportProgressViewsTest, titlesInflectTheRowCount)
{
    test_support::ensureApplication<QApplication>("export-panel-tests");
    ExportProgressTitleView title;
    for (const auto &[rows, text] : {std::pair{0, "Export 0 Rows"}, {1, "Export 1 Row"}, {2, "Export 2 Rows"}}) {
        // 1000 bytes read as "1 KB", so sizes are shown in decimal units, not in steps of 1024.
        title.setResult(rows, 1000);
        EXPECT_EQ(child<QLabel>(&title, "export-title")->text(), QString::fromLatin1(text));
    }
    EXPECT_EQ(child<QLabel>(&title, "export-result-size")->text(), QStringLiteral("Result set size: 1 KB"));
}

// Walks the three looks of the view: empty at zero progress without a message, the bar once there
// is progress, and the message, which wins over any progress.
TEST(ExportProgressViewsTest, theProgressViewShowsNothingABarOrTheMessage)
{
    test_support::ensureApplication<QApplication>("export-panel-tests");
    ExportProgressView view;
    view.setState(0.0, std::nullopt);
    // isVisibleTo asks whether the child would be seen if the view were. The view is never shown
    // here, so isVisible() would be false throughout.
    EXPECT_FALSE(view.progressBar()->isVisibleTo(&view));
    EXPECT_FALSE(view.messageLabel()->isVisibleTo(&view));
    view.setState(0.5, std::nullopt);
    EXPECT_TRUE(view.progressBar()->isVisibleTo(&view));
    // Relative to the bar's own maximum, so the check does not depend on the bar's scale.
    EXPECT_EQ(view.progressBar()->value(), view.progressBar()->maximum() / 2);
    view.setState(0.5, Message(QStringLiteral("Error exporting results: disk full"), Message::MessageType::error));
    EXPECT_FALSE(view.progressBar()->isVisibleTo(&view));
    EXPECT_TRUE(view.messageLabel()->isVisibleTo(&view));
    EXPECT_TRUE(view.errorIcon()->isVisibleTo(&view));
    EXPECT_EQ(view.messageLabel()->text(), QStringLiteral("Error exporting results: disk full"));
    // A message without the error type shows its text alone; the icon from the call before has to
    // be taken away again.
    view.setState(0.0, Message(QStringLiteral("Result copied to clipboard")));
    EXPECT_FALSE(view.errorIcon()->isVisibleTo(&view));
}

} // namespace
