/*
 * Maps each setting to a fixed key string and reads or writes it through QSettings. Getters turn
 * the stored QVariant into a bool, number or 0/1 choice, and fall back to a default when the value
 * is absent or unusable. Nothing is cached: each call opens its own handle through store(), so a
 * value written by setValue() is seen by the next read.
 */
#include "AppSettings.h"

namespace {

bool readBool(AppSettings::Key key, bool absent)
{
    // The parameter hides the function of the same name, so the call needs the AppSettings::
    // qualifier.
    const QVariant value = AppSettings::store()->value(AppSettings::key(key));
    if (!value.isValid())
        return absent;
    // The fallback covers a missing entry only; a stored text such as "false" or "0" converts to
    // false, and other non-empty text to true.
    return value.toBool();
}

// An integer setting with two valid values; anything else reads as `fallback`.
int readChoice(AppSettings::Key key, int fallback)
{
    bool ok = false;
    // A missing entry is an invalid QVariant, which leaves ok false and so gives the fallback, as
    // does a stored 2.
    const int value = AppSettings::store()->value(AppSettings::key(key)).toInt(&ok);
    return ok && (value == 0 || value == 1) ? value : fallback;
}

} // namespace

QString AppSettings::key(Key key)
{
    switch (key) {
    case Key::onBoardingShowPopover:
        return QStringLiteral("onboarding.popover.show");
    case Key::resultSetMemorySizeLimitBytes:
        return QStringLiteral("db.resultset.memory.sizeLimit.bytes");
    case Key::featureFlagDontScrollEditorCursorLocationIntoView:
        return QStringLiteral("flags.editor.scrollview.dont-scroll-cursor-into-view");
    case Key::welcomeWindowHide:
        return QStringLiteral("ui.welcomeWindow.hide");
    case Key::editorWarnOnDestructiveStatements:
        return QStringLiteral("editorWarnOnDestructiveStatements");
    case Key::editorErrorExecutionMode:
        return QStringLiteral("editorErrorExecutionMode");
    case Key::automaticPeriodSubstitutionEnabled:
        return QStringLiteral("NSAutomaticPeriodSubstitutionEnabled");
    }
    return {};
}

std::unique_ptr<QSettings> AppSettings::store()
{
    return std::make_unique<QSettings>(QStringLiteral("tarv-software"), QStringLiteral("Pelorax"));
}

bool AppSettings::onBoardingShowPopover()
{
    return readBool(Key::onBoardingShowPopover, true);
}

double AppSettings::resultSetMemorySizeLimitBytes()
{
    bool ok = false;
    const double value = store()->value(key(Key::resultSetMemorySizeLimitBytes)).toDouble(&ok);
    return ok ? value : defaultResultSetMemorySizeLimitBytes;
}

bool AppSettings::dontScrollEditorCursorLocationIntoView()
{
    return readBool(Key::featureFlagDontScrollEditorCursorLocationIntoView, false);
}

bool AppSettings::welcomeWindowHide()
{
    return readBool(Key::welcomeWindowHide, false);
}

int AppSettings::editorWarnOnDestructiveStatements()
{
    return readChoice(Key::editorWarnOnDestructiveStatements, runModeAlert);
}

int AppSettings::editorErrorExecutionMode()
{
    return readChoice(Key::editorErrorExecutionMode, 0);
}

void AppSettings::setValue(Key key, const QVariant &value)
{
    store()->setValue(AppSettings::key(key), value);
}
