#pragma once

#include "AboutWindow.h"
#include "SettingsWindow.h"
#include "welcome/WelcomeHandlers.h"
#include "WelcomeWindow.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class AppDelegate;
class DocumentController;

// The application object: its windows, in this order the welcome window, the
// project document windows (through the document controller), the About
// window and the settings window, and its delegate's launch and shutdown
// steps. With no dock to keep it reachable, it never runs without a window:
// when the last project window closes the welcome window shows, and closing
// the welcome window while no project window is open quits. One instance,
// made after the QApplication; GUI thread.
class PeloraxApp : public QObject
{
    Q_OBJECT

public:
    explicit PeloraxApp(DocumentController &controller);
    ~PeloraxApp() override;

    // The instance while it exists, for the menus.
    [[nodiscard]] static PeloraxApp *current();

    // Runs the launch steps and opens `files` (the paths the program was
    // started with): the demo install, the welcome window, the settings
    // applied after launch, then the files. Returns without running the
    // event loop.
    void launch(const QStringList &files);

    [[nodiscard]] AppDelegate &delegate() const noexcept { return *m_delegate; }
    [[nodiscard]] WelcomeWindow *welcomeWindow() const { return m_welcome; }
    [[nodiscard]] AboutWindow *aboutWindow() const { return m_about; }
    [[nodiscard]] SettingsWindow *settingsWindow() const { return m_settings; }

    void showWelcomeWindow();
    void closeWelcomeWindow();
    void openAboutWindow();
    void openSettingsWindow();
    // Closes every project window, asking about unsaved changes (a cancel
    // stops the quit), runs the shutdown steps and ends the event loop.
    void quit();
    [[nodiscard]] bool isQuitting() const noexcept { return m_quitting; }

    // What the welcome window's content calls.
    [[nodiscard]] WelcomeHandlers welcomeHandlers();

signals:
    // The last window is gone and the program is to end.
    void quitRequested();

private:
    void welcomeWindowClosed();
    void documentWindowClosed();

    DocumentController &m_controller;
    std::unique_ptr<AppDelegate> m_delegate;
    QPointer<WelcomeWindow> m_welcome;
    QPointer<AboutWindow> m_about;
    QPointer<SettingsWindow> m_settings;
    bool m_launching = false;
    bool m_quitting = false;
};
