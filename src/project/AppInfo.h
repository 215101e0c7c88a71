#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The application's information dictionary: the keys of a bundle's property
// list that the windows read ("CFBundleDisplayName", "CFBundleName",
// "CFBundleExecutable", "CFBundleShortVersionString", "CFBundleVersion",
// "NSHumanReadableCopyright"). `main()` answers from the values the build
// sets; other instances serve tests and previews. Any thread; immutable.
class AppInfo
{
public:
    static constexpr auto displayNameKey = "CFBundleDisplayName";
    static constexpr auto nameKey = "CFBundleName";
    static constexpr auto executableKey = "CFBundleExecutable";
    static constexpr auto shortVersionKey = "CFBundleShortVersionString";
    static constexpr auto buildNumberKey = "CFBundleVersion";
    static constexpr auto copyrightKey = "NSHumanReadableCopyright";
    static constexpr auto unknownAppName = "<Unknown App Name>";

    explicit AppInfo(QHash<QString, QString> values);

    // The program's own dictionary.
    [[nodiscard]] static const AppInfo &main();

    // The value of `key`, or nothing when the dictionary has no such text.
    [[nodiscard]] std::optional<QString> infoDictionaryString(const QString &key) const;

    // The first present of display name, name and executable name, else
    // "<Unknown App Name>".
    [[nodiscard]] QString applicationName() const;
    // Empty when missing.
    [[nodiscard]] QString shortVersion() const;
    [[nodiscard]] QString buildNumber() const;
    [[nodiscard]] QString copyright() const;

private:
    QHash<QString, QString> m_values;
};
