#pragma once

#include <QString>

// Where the program's data files lie: "share/pelorax" beside the folder of
// the executable ("../share/pelorax" from it), so that the build tree, which
// mirrors bin/ and share/, and any install prefix both work.
[[nodiscard]] QString applicationResourceDirectory();

// The path of `relativePath` inside the data folder, or the empty string
// when no such file or folder exists.
[[nodiscard]] QString applicationResourcePath(const QString &relativePath);

class QIcon;

// The application's icon from the data folder; a null icon when missing.
[[nodiscard]] QIcon applicationIcon();
