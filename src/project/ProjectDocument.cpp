#include "ProjectDocument.h"

#include "ProjectPackage.h"

ProjectDocument::ProjectDocument(std::shared_ptr<Project> project)
    : m_project(project ? std::move(project) : std::make_shared<Project>())
{
}

std::unique_ptr<ProjectDocument> ProjectDocument::read(const QUrl &packageUrl)
{
    auto document = std::make_unique<ProjectDocument>(ProjectPackage::read(packageUrl.toLocalFile()));
    document->m_fileURL = packageUrl;
    return document;
}

void ProjectDocument::write(const QUrl &packageUrl)
{
    // The snapshot is taken and encoded at once, so later edits of the live
    // project cannot reach a package being written.
    const std::shared_ptr<Project> snapshot = m_project->deepCopy();
    ProjectPackage::write(*snapshot, packageUrl.toLocalFile());
    setFileURL(packageUrl);
    setEdited(false);
}

void ProjectDocument::setFileURL(const QUrl &url)
{
    if (url == m_fileURL)
        return;
    m_fileURL = url;
    emit fileURLChanged();
}

void ProjectDocument::setEdited(bool edited)
{
    if (edited == m_edited)
        return;
    m_edited = edited;
    emit editedChanged(edited);
}
