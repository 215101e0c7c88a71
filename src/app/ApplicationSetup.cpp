#include "ApplicationSetup.h"

#include "blob/OpenBlobViewerWindow.h"
#include "editor/InstallAutocompleteFactory.h"
#include "execution/BlobViewerOpener.h"
#include "project/AppInfo.h"
#include "project/ApplicationResources.h"
#include "schema/TableStatisticsSection.h"
#include "statistics/DBTableStatsView.h"

#include <QApplication>
#include <QIcon>

namespace ApplicationSetup {

void configureApplication()
{
    QApplication::setOrganizationName(QStringLiteral("tarv-software"));
    QApplication::setApplicationName(QStringLiteral("Pelorax"));
    QApplication::setApplicationDisplayName(AppInfo::main().applicationName());
    QApplication::setApplicationVersion(AppInfo::main().shortVersion());
    QApplication::setDesktopFileName(QStringLiteral(PELORAX_APP_ID));
    QApplication::setWindowIcon(applicationIcon());
    // Outside a desktop that names its icon theme, the symbols come from
    // Adwaita (installed with the program) before the drawn fallbacks.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // The program decides itself when it ends: see PeloraxApp.
    QApplication::setQuitOnLastWindowClosed(false);
}

void installServices()
{
    // Every project window's registry hands out the editor's completion source.
    installAutocompleteFactory();
    // A BLOB cell of a result table opens its viewer window.
    BlobViewerOpener::install(&openBlobViewerWindow);
    // A table's schema window shows the table's share of the file.
    TableStatisticsSection::install(
        [](const std::shared_ptr<DatabaseMetadataService> &metadata, const QString &table) -> QWidget * {
            return new DBTableStatsView(metadata, table);
        });
}

} // namespace ApplicationSetup
