/*
 * Removes the smoke-test option from the arguments, queues one check for the event loop, and keeps
 * its outcome for the process exit code. The outcome is a file-level variable, so exitStatus()
 * means something only after the queued check has run.
 */
#include "LaunchCheck.h"

#include "PeloraxApp.h"
#include "project/ApplicationResources.h"
#include "sqlparser/DefaultSQLHighlights.h"

#include <QTimer>

#include <filesystem>
#include <iostream>

namespace {

const QString option = QStringLiteral("--smoke-test");
// Starts as failure, so a run that ends before the check reports 1.
int status = 1;

} // namespace

bool LaunchCheck::take(QStringList &arguments)
{
    return arguments.removeAll(option) > 0;
}

void LaunchCheck::finishAfterLaunch(PeloraxApp &app)
{
    // Runs once the event loop turns, and is dropped if the application object is destroyed first.
    QTimer::singleShot(0, &app, [&app] {
        const WelcomeWindow *welcome = app.welcomeWindow();
        const bool shown = welcome && welcome->isVisible();
        const QStringList missing = missingData();
        std::cout << "Data folder: " << applicationResourceDirectory().toStdString() << '\n';
        for (const QString &name : missing)
            std::cout << "Missing data file: " << name.toStdString() << '\n';
        std::cout << "Welcome window: " << (shown ? "shown" : "not shown") << std::endl;
        // Stored before the window closes, because closing it with no project open leads to
        // quitting.
        status = shown && missing.isEmpty() ? 0 : 1;
        app.closeWelcomeWindow();
    });
}

int LaunchCheck::exitStatus()
{
    return status;
}

QStringList LaunchCheck::missingData()
{
    QStringList missing;
    for (const QString &name : {QStringLiteral("Pelorax-Demo-Project.pelorax/project.json"),
                                QStringLiteral("Pelorax-Demo-Project.pelorax/data/databases.json"),
                                QStringLiteral("pelorax-demo.sqlite"), QStringLiteral("pelorax.png")}) {
        if (applicationResourcePath(name).isEmpty())
            missing.append(name);
    }
    // The highlighter finds its query on its own, without Qt.
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(DefaultSQLHighlights::defaultQueryLocation(), error))
        missing.append(QStringLiteral("highlights.scm"));
    return missing;
}
