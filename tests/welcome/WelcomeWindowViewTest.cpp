/*
 * Drives the welcome window with recording handlers in place of the real program. The fixture's
 * lambdas append a line to calls for each open, new document or dismiss request, so a test can
 * compare both what was requested and in which order. Recent projects come from recentURLs, and
 * removing one emits a signal that makes the list read them again. Settings go to a temporary
 * folder that SetUp selects before a view exists.
 */
#include "common/TestApplication.h"
#include "project/AppInfo.h"
#include "project/AppSettings.h"
#include "welcome/RecentProjectsListView.h"
#include "welcome/WelcomeActionView.h"
#include "welcome/WelcomeView.h"
#include "welcome/WelcomeWindowView.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records what the file manager is asked to show.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Kept in order of arrival, so a test can compare the whole list and notice an extra request
    // too.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by name through the meta-object, so it has to stay a slot and
    // keep its name.
    void open(const QUrl &url) { opened.append(url); }
};

// Tells the list that the recent projects changed.
class Notifier : public QObject
{
    Q_OBJECT

signals:
    void changed();
};

class WelcomeWindowViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("welcome_tests"); }

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its own settings folder.
        ASSERT_TRUE(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        // A missing URL stands for the open panel. The second argument is ignored, so whatever it
        // would do leaves no entry in calls.
        handlers.open = [this](const std::optional<QUrl> &url, const std::function<void()> &) {
            calls.append(url ? QStringLiteral("open ") + url->toLocalFile() : QStringLiteral("open panel"));
        };
        handlers.newDocument = [this](NewWindow kind) {
            calls.append(kind == NewWindow::empty ? QStringLiteral("new empty") : QStringLiteral("new test project"));
        };
        handlers.dismiss = [this] { calls.append(QStringLiteral("dismiss")); };
        recent.urls = [this] { return recentURLs; };
        // The URL is removed before the signal goes out, because a listener that reads recent.urls
        // in response must find the shorter list.
        recent.remove = [this](const QUrl &url) {
            recentURLs.removeAll(url);
            emit notifier.changed();
        };
        // With context as the receiver, Qt drops the connection when that object is destroyed, so
        // a view that is gone is not called back.
        recent.observe = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&notifier, &Notifier::changed, context, std::move(changed));
        };
    }

    static AppInfo named()
    {
        return AppInfo({{QStringLiteral("CFBundleName"), QStringLiteral("Pelorax")},
                        {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.0")},
                        {QStringLiteral("CFBundleVersion"), QStringLiteral("7")}});
    }
    // A label that is not found gives a text no test expects, so the comparison fails with a
    // readable message instead of a null access.
    static QString labelText(const QWidget &view, const char *name)
    {
        const auto *label = view.findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }
    static void click(QWidget *widget)
    {
        // ASSERT_NE returns from this helper only. The calling test is marked as failed but goes
        // on.
        ASSERT_NE(widget, nullptr);
        // An explicit point is given because QTest would otherwise click the centre of the widget.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    }

    QTemporaryDir m_settings;
    WelcomeHandlers handlers;
    RecentProjectsSource recent;
    Notifier notifier;
    QList<QUrl> recentURLs;
    QStringList calls;
};

TEST_F(WelcomeWindowViewTest, TitleAndVersionWithAndWithoutNames)
{
    WelcomeWindowView view(named(), handlers, recent);
    EXPECT_EQ(view.size(), QSize(800, 426));
    EXPECT_EQ(labelText(view, "welcome-title"), QStringLiteral("Pelorax for SQLite"));
    EXPECT_EQ(labelText(view, "welcome-version"), QStringLiteral("Version 1.0 (7)"));
    // A click on the version label copies it with the program name in front, in a different form
    // from the label's own text.
    click(view.findChild<QLabel *>(QStringLiteral("welcome-version")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Pelorax: 1.0 (7)"));
    EXPECT_EQ(view.welcomeView()->launchCheckBox()->text(), QStringLiteral("Show this window when Pelorax launches"));

    // Without entries the name has a placeholder, while the version and build number are simply
    // empty, which leaves "Version  ()" with two spaces.
    WelcomeWindowView nameless(AppInfo({}), handlers, recent);
    EXPECT_EQ(labelText(nameless, "welcome-title"), QStringLiteral("<Unknown App Name> for SQLite"));
    EXPECT_EQ(labelText(nameless, "welcome-version"), QStringLiteral("Version  ()"));
    EXPECT_EQ(nameless.welcomeView()->launchCheckBox()->text(),
              QStringLiteral("Show this window when <Unknown App Name> launches"));
    EXPECT_EQ(WelcomeView::versionClipboardText(AppInfo({})), QStringLiteral("<Unknown App Name>:  ()"));
}

TEST_F(WelcomeWindowViewTest, EachActionRunsItsHandlerThenClosesTheWindow)
{
    WelcomeWindowView view(named(), handlers, recent);
    const struct {
        const char *row;
        // The expected calls in order. The two new-document rows record two dismissals after their
        // handler, the open panel row one.
        QStringList calls;
    } cases[] = {
        {"Create a new project", {"new empty", "dismiss", "dismiss"}},
        {"Open an existing project", {"open panel", "dismiss"}},
        {"Open a test project", {"new test project", "dismiss", "dismiss"}},
    };
    for (const auto &c : cases) {
        // All cases share one window and one record, so the calls of the previous row must go
        // first.
        calls.clear();
        click(view.findChild<WelcomeActionView *>(QString::fromLatin1(c.row)));
        EXPECT_EQ(calls, c.calls) << c.row;
    }
}

TEST_F(WelcomeWindowViewTest, LaunchCheckBoxShowsWhileHoveredAndWritesTheInvertedSetting)
{
    WelcomeWindowView view(named(), handlers, recent);
    QCheckBox *box = view.welcomeView()->launchCheckBox();
    // isVisibleTo answers for the case that the window were shown, so this test needs no visible
    // window.
    EXPECT_FALSE(box->isVisibleTo(&view));
    view.welcomeView()->setHovering(true);
    EXPECT_TRUE(box->isVisibleTo(&view));
    EXPECT_TRUE(box->isChecked());
    // Showing the box as checked is only the default; hovering must not write the setting.
    EXPECT_FALSE(AppSettings::store()->contains(AppSettings::key(AppSettings::Key::welcomeWindowHide)));
    // The box says "show" and the setting says "hide", so unchecking stores true and checking
    // stores false.
    box->setChecked(false);
    EXPECT_TRUE(AppSettings::welcomeWindowHide());
    box->setChecked(true);
    EXPECT_FALSE(AppSettings::welcomeWindowHide());
    // It fades out once the pointer leaves.
    view.welcomeView()->setHovering(false);
    EXPECT_TRUE(test_support::waitFor([&] { return !box->isVisibleTo(&view); }));
}

TEST_F(WelcomeWindowViewTest, RecentProjectsOpenRemoveRevealAndCopy)
{
    QTemporaryDir folder;
    const QStringList names{QStringLiteral("Sales"), QStringLiteral("Stock"), QStringLiteral("Staff")};
    // The URLs are in place before the view is built, and the list has its three rows right after
    // construction.
    for (const QString &name : names)
        recentURLs.append(QUrl::fromLocalFile(folder.filePath(name + QStringLiteral(".pelorax"))));
    WelcomeWindowView view(named(), handlers, recent);
    QListWidget *list = view.recentProjects()->list();
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().startsWith(QLatin1String("Sales\n")));
    EXPECT_EQ(list->item(2)->toolTip(), folder.filePath(QStringLiteral("Staff.pelorax")));

    // Emitting the signal stands in for the user's double-click or Return on the row.
    emit list->itemActivated(list->item(1));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("open ") + folder.filePath(QStringLiteral("Stock.pelorax")),
                                  QStringLiteral("dismiss"), QStringLiteral("dismiss")}));

    // Builds the menu for one URL and triggers the entry with the given title. It returns false if
    // there is no such entry, so the callers also check that the entry exists. The menu has no
    // parent, so the unique_ptr deletes it.
    const auto runAction = [&](const QUrl &url, const QString &title) {
        std::unique_ptr<QMenu> menu(view.recentProjects()->contextMenu(url, nullptr));
        for (QAction *action : menu->actions()) {
            if (action->text() == title) {
                action->trigger();
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(runAction(recentURLs[2], QStringLiteral("Copy Path")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), folder.filePath(QStringLiteral("Staff.pelorax")));

    UrlRecorder recorder;
    // Diverts file URLs from the desktop to the recorder. The handler is unset again before the
    // recorder goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    EXPECT_TRUE(runAction(recentURLs[0], QStringLiteral("Show in File Manager")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Revealing a project opens the folder that holds it, not the project file itself.
    EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl::fromLocalFile(folder.path())}));

    // Goes through recent.remove and the change signal, so the list must shrink without being told
    // directly. Stock then moves up to row 0.
    EXPECT_TRUE(runAction(recentURLs[0], QStringLiteral("Remove from Recent Projects")));
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith(QLatin1String("Stock\n")));
}

} // namespace

#include "WelcomeWindowViewTest.moc"
