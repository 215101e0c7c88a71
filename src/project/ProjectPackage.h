#pragma once

#include "Database.h"
#include "Project.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The on-disk form of a project: a directory "<name>.pelorax" holding
// "project.json" (the identity) and "data/databases.json" (the databases with
// their tabs), compact JSON. Other entries are ignored when reading and not
// written. Saving never loses the old package: the new one is written beside
// it and swapped in, so a crash at any moment leaves the old or the new
// package whole. Main thread (or any one thread per package).
class ProjectPackage
{
public:
    static inline const QString extension = QStringLiteral("pelorax");
    static inline const QString projectFileName = QStringLiteral("project.json");
    static inline const QString dataFolderName = QStringLiteral("data");
    static inline const QString databasesFileName = QStringLiteral("databases.json");
    // The document type identifiers of a package, in order of preference.
    static const QStringList &typeIdentifiers();

    // Throws FileFormatError: missingEntry when either file is absent, corrupt
    // when one cannot be decoded (a tab without id, label or sql included).
    // Reading an interrupted save finds the package where that save left it.
    [[nodiscard]] static std::shared_ptr<Project> read(const QString &packagePath);

    // The points of a save after which a crash may happen.
    enum class WriteStep {
        newPackageWritten,   // the complete new package lies beside the old one
        oldPackageMovedAside, // only where the two cannot be swapped in one step
        newPackageInPlace,   // the new package is at the path; the old one not yet deleted
    };
    // Throws FileFormatError (writeFailed) when the package cannot be
    // written; the package at the path is then the old one. `afterStep` is
    // called after each step reached; an exception it throws ends the save
    // there, as a crash would.
    static void write(const Project &project, const QString &packagePath,
                      const std::function<void(WriteStep)> &afterStep = {});

    [[nodiscard]] static QByteArray encodeDatabases(const DatabaseList &databases);
    // Throws FileFormatError (corrupt).
    [[nodiscard]] static DatabaseList decodeDatabases(const QByteArray &json);
};
