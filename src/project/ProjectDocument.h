#pragma once

#include "Project.h"

#include <QObject>
#include <QUrl>

#include <memory>

// The project package document: the live project of one window, where it is
// stored and whether it has unsaved changes. This is the data side; the
// document controller opens, saves and titles documents through it. Main
// thread only.
class ProjectDocument : public QObject
{
    Q_OBJECT

public:
    // An untitled document (no file URL, not edited) around `project`; an
    // empty project when none is given.
    explicit ProjectDocument(std::shared_ptr<Project> project = nullptr);

    // Reads the package at `packageUrl` (a local file URL of the
    // "<name>.pelorax" directory). Throws FileFormatError when the package
    // cannot be read.
    [[nodiscard]] static std::unique_ptr<ProjectDocument> read(const QUrl &packageUrl);

    // Writes a snapshot of the live project to `packageUrl`, replacing the
    // package there atomically; on success the document takes that URL and is
    // no longer edited. Throws FileFormatError when writing fails; the old
    // package and the document's state are then unchanged.
    void write(const QUrl &packageUrl);

    [[nodiscard]] const std::shared_ptr<Project> &project() const noexcept { return m_project; }

    [[nodiscard]] const QUrl &fileURL() const noexcept { return m_fileURL; }
    void setFileURL(const QUrl &url);
    [[nodiscard]] bool isUntitled() const { return m_fileURL.isEmpty(); }

    [[nodiscard]] bool isEdited() const noexcept { return m_edited; }
    void setEdited(bool edited);

signals:
    void fileURLChanged();
    void editedChanged(bool edited);

private:
    std::shared_ptr<Project> m_project;
    QUrl m_fileURL;
    bool m_edited = false;
};
