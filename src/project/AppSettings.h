#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The application's user settings: the key strings, their types and what an
// absent or unusable value reads as. Every setting lives in one QSettings
// store (organisation "tarv-software", application "Pelorax").
class AppSettings
{
public:
    enum class Key {
        onBoardingShowPopover,                             // Bool, absent: true
        resultSetMemorySizeLimitBytes,                     // Double (bytes), absent: 536870912
        featureFlagDontScrollEditorCursorLocationIntoView, // Bool, absent: false
        welcomeWindowHide,                                 // Bool, absent: false
        editorWarnOnDestructiveStatements,                 // Int run mode: quiet 0, alert 1 (absent)
        editorErrorExecutionMode,                          // Int execute mode: stopOnFirstError 0 (absent), ignoreErrors 1
        automaticPeriodSubstitutionEnabled,                // Bool, set to false at launch
    };

    static constexpr double defaultResultSetMemorySizeLimitBytes = 536870912.0;
    static constexpr int runModeQuiet = 0;
    static constexpr int runModeAlert = 1;

    [[nodiscard]] static QString key(Key key);

    // A handle on the application's store; cheap, short-lived, GUI thread or
    // any one thread at a time.
    [[nodiscard]] static std::unique_ptr<QSettings> store();

    [[nodiscard]] static bool onBoardingShowPopover();
    [[nodiscard]] static double resultSetMemorySizeLimitBytes();
    [[nodiscard]] static bool dontScrollEditorCursorLocationIntoView();
    [[nodiscard]] static bool welcomeWindowHide();
    // The stored run mode; any value other than 0 or 1 reads as alert.
    [[nodiscard]] static int editorWarnOnDestructiveStatements();
    // The stored execute mode; any value other than 0 or 1 reads as
    // stopOnFirstError (0).
    [[nodiscard]] static int editorErrorExecutionMode();

    static void setValue(Key key, const QVariant &value);
};
