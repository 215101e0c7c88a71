#include "ApplicationSetup.h"
#include "DocumentController.h"
#include "PeloraxApp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    ApplicationSetup::configureApplication();
    ApplicationSetup::installServices();

    PeloraxApp app(DocumentController::shared());
    QStringList files = QApplication::arguments();
    files.removeFirst();
    app.launch(files);
    return QApplication::exec();
}
