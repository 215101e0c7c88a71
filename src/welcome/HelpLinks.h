#pragma once

#include <QString>

// The web pages the Help menu, the settings window and the compile-options
// window point to.
namespace HelpLinks {

inline const QString documentation = QStringLiteral("https://pelorax.app/docs");
inline const QString changelog = QStringLiteral("https://pelorax.app/changelog");
inline const QString feedback = QStringLiteral("https://github.com/tarv-software/pelorax-feedback/issues");
inline const QString limitsDocumentation = QStringLiteral("https://pelorax.app/docs/using-pelorax/limits/");
inline const QString sqliteDocumentation = QStringLiteral("https://sqlite.org/docs.html");
inline const QString sqliteChangelog = QStringLiteral("https://sqlite.org/changes.html");
inline const QString sqliteCompileOptions = QStringLiteral("https://sqlite.org/compile.html");

} // namespace HelpLinks
