/*
 * A file dialog that treats a package folder as one item to pick. Accepting the dialog and
 * entering a directory both lead to choosePackage, which stores a package in m_package and closes
 * the dialog; other choices follow the usual QFileDialog path. After closing, chosenPackage
 * prefers m_package and otherwise derives the answer from the selection.
 */
#include "ProjectOpenPanel.h"

#include "project/ProjectPackagePath.h"

#include <QFileInfo>

ProjectOpenPanel::ProjectOpenPanel(QWidget *parent, const QString &directory)
    : QFileDialog(parent, tr("Open Project"), directory)
{
    setObjectName(QStringLiteral("openProjectPanel"));
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(tr("Pelorax projects (*.pelorax)"));
    setOption(QFileDialog::DontUseNativeDialog);
    connect(this, &QFileDialog::directoryEntered, this, &ProjectOpenPanel::directoryWasEntered);
}

std::optional<QUrl> ProjectOpenPanel::chosenPackage() const
{
    if (m_package)
        return m_package;
    // A "project.json" picked inside a package still names the package.
    const QList<QUrl> urls = selectedUrls();
    return urls.isEmpty() ? std::nullopt : projectPackageURL(urls.first());
}

void ProjectOpenPanel::accept()
{
    // Open on a selected package, or on a typed package path.
    const QStringList files = selectedFiles();
    if (files.size() == 1 && choosePackage(files.first()))
        return;
    QFileDialog::accept();
}

bool ProjectOpenPanel::choosePackage(const QString &directory)
{
    // Left to the ordinary accept, since this is a real file; chosenPackage maps it to its package
    // afterwards.
    if (QFileInfo(directory).fileName() == QLatin1String("project.json"))
        return false;
    const auto package = projectPackageURL(QUrl::fromLocalFile(directory));
    if (!package)
        return false;
    m_package = package;
    // Skips QFileDialog::accept, which in ExistingFile mode would open the folder instead of
    // returning it.
    QDialog::accept();
    return true;
}

void ProjectOpenPanel::directoryWasEntered(const QString &directory)
{
    // A double-click on a package.
    choosePackage(directory);
}
