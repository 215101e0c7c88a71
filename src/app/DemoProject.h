#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The demo database and the demo project package that a new user can open at
// once. Both are program resources; at every launch the missing ones are
// copied into the user's Documents folder, where the package's database entry
// (a sandbox document) finds the database by its file name.
inline constexpr auto demoDatabaseResourceName = "pelorax-demo";
inline constexpr auto demoDatabaseResourceExtension = "sqlite";
inline constexpr auto demoProjectResourceName = "Pelorax-Demo-Project";
inline constexpr auto demoProjectResourceExtension = "pelorax";

// The user's Documents folder, or nothing when the platform names none.
[[nodiscard]] std::optional<QString> userDocumentsDirectory();

// Where the copied demo project lies: "Pelorax-Demo-Project.pelorax" in the
// Documents folder, whether or not it exists; nothing without a Documents
// folder.
[[nodiscard]] std::optional<QUrl> demoProjectURL();

// Copies the demo database and then the demo package into `targetDirectory`
// (a local file URL), each only when no file of that name exists there; an
// existing file is never replaced. Does nothing when either resource is
// missing from `resourceDirectory`. Throws DemoInstallError when the target
// folder cannot be reached or a copy fails; a failed database copy skips the
// package. Each copy appears under its final name only when complete. Main
// thread.
void installDemoProject(const QUrl &targetDirectory, const QString &resourceDirectory);
// The same, from the program's own resources.
void installDemoProject(const QUrl &targetDirectory);
