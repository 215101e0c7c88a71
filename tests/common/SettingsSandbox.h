#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace test_support {

// Settings kept in a temporary folder of the test's own, never the user's;
// standard paths go to the test locations.
class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }

private:
    QTemporaryDir m_folder;
};

} // namespace test_support
