/*
 * Points the user scope of QSettings, native and INI, at a temporary folder that is deleted with
 * the object.
 */
#pragma once

#include <QSettings>
#include <QTemporaryDir>

// A test's own settings folder.
class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }

private:
    QTemporaryDir m_folder;
};
