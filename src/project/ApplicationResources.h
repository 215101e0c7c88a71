#pragma once

#include <QString>

// Where the program's resource files lie: the folder "Resources" beside the
// executable, in the build tree and in the install tree alike.
[[nodiscard]] QString applicationResourceDirectory();

// The path of `relativePath` inside the resource folder, or the empty string
// when no such file or folder exists.
[[nodiscard]] QString applicationResourcePath(const QString &relativePath);

class QIcon;

// The application's icon from the resource folder; a null icon when missing.
[[nodiscard]] QIcon applicationIcon();
