/*
 * Starts the application: it sets up configuration and services, builds the app object on the
 * shared document controller, launches it with the command-line files and runs the event loop.
 */
#include "ApplicationSetup.h"
#include "DocumentController.h"
#include "LaunchCheck.h"
#include "PeloraxApp.h"
#include "editor/HighlightQuery.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The editors' highlight query compiles on a worker while the program
    // starts.
    HighlightQuery::instance().load();
    ApplicationSetup::configureApplication();
    ApplicationSetup::installServices();

    PeloraxApp app(DocumentController::shared());
    QStringList files = QApplication::arguments();
    // The first argument is the program itself, not a file.
    files.removeFirst();
    const bool smokeTest = LaunchCheck::take(files);
    app.launch(files);
    if (smokeTest)
        LaunchCheck::finishAfterLaunch(app);
    const int status = QApplication::exec();
    return smokeTest ? LaunchCheck::exitStatus() : status;
}
