/*
 * Maps file modes to JSON names and back, with fileModeName as the one source of both directions.
 */
#include "FileMode.h"

QString fileModeName(FileMode mode)
{
    switch (mode) {
    case FileMode::sandboxDocument:
        return QStringLiteral("sandboxDocument");
    case FileMode::requiresSecurityScope:
        return QStringLiteral("requiresSecurityScope");
    }
    return {};
}

QJsonValue fileModeToJson(FileMode mode)
{
    return fileModeName(mode);
}

std::optional<FileMode> fileModeFromJson(const QJsonValue &json)
{
    // A mode left out of this list can be written but reads back as nullopt.
    for (const FileMode mode : {FileMode::sandboxDocument, FileMode::requiresSecurityScope}) {
        if (json.isString() && json.toString() == fileModeName(mode))
            return mode;
    }
    return std::nullopt;
}
