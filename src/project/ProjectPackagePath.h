#pragma once

#include <QUrl>

#include <optional>

// The file-name extension of project packages, without the dot.
inline constexpr auto projectPackageExtension = "pelorax";

// The package that `url` names: a "<name>.pelorax" folder, or the
// "project.json" inside one. Nothing for a URL that is no local file or
// names no such package.
[[nodiscard]] std::optional<QUrl> projectPackageURL(const QUrl &url);

// True when `url` names a package by its extension (the file may be missing).
[[nodiscard]] bool hasProjectPackageExtension(const QUrl &url);

// A key that is equal for two URLs of the same package on disk.
[[nodiscard]] QString packageIdentity(const QUrl &url);
