/*
 * Checks that symbol names yield usable icons, that the names listed here are known, and that an
 * icon from the current theme is preferred. For the last, a small icon theme is written to a
 * temporary folder and made current for the length of the test.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/SymbolIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

class SymbolIconTest : public widget_test::WidgetTest
{
};

TEST_F(SymbolIconTest, everySymbolHasAPicture)
{
    const QStringList names = SymbolIcon::knownNames();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        const QIcon icon = symbolIcon(name);
        EXPECT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_FALSE(icon.pixmap(QSize(16, 16)).isNull()) << name.toStdString();
    }
    // An unknown name still gives an icon that can be drawn, not a null one.
    EXPECT_FALSE(symbolIcon(QStringLiteral("no.such.symbol")).isNull());
    EXPECT_FALSE(symbolIcon(QStringLiteral("no.such.symbol")).pixmap(QSize(16, 16)).isNull());
}

TEST_F(SymbolIconTest, theSymbolsTheViewsUseAreKnown)
{
    const QStringList known = SymbolIcon::knownNames();
    for (const char *name : {"tablecells", "ellipsis.circle", "chevron.compact.right", "circle.fill", "xmark",
                             "stop.fill", "sidebar.right", "books.vertical", "bolt", "bolt.slash", "lock",
                             "list.bullet", "exclamationmark.triangle.fill", "doc", "clipboard",
                             "tablecells.fill.badge.ellipsis", "chart.pie", "doc.text", "play", "plus", "minus.circle",
                             "magnifyingglass", "info.circle", "folder", "key", "lock.open", "doc.on.doc"})
        EXPECT_TRUE(known.contains(QLatin1String(name))) << name;
}

TEST_F(SymbolIconTest, aThemeIconIsPreferredWhenTheThemeHasOne)
{
    QTemporaryDir themes;
    const QString themeDir = themes.filePath(QStringLiteral("widgets-test/16x16/actions"));
    ASSERT_TRUE(QDir().mkpath(themeDir));
    QFile index(themes.filePath(QStringLiteral("widgets-test/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The folder must be named under Directories and have a section of its own for Qt to look for
    // icons in it.
    index.write("[Icon Theme]\nName=widgets-test\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
    // Closing writes the index to disk before Qt reads the theme.
    index.close();
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(themeDir + QStringLiteral("/media-playback-stop.png")));

    // The theme settings belong to the whole process, so they are kept and put back at the end.
    // The checks in between are EXPECTs, which do not return early and skip the restoring.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("widgets-test"));

    EXPECT_EQ(SymbolIcon::themeIconName(QStringLiteral("stop.fill")), QStringLiteral("media-playback-stop"));
    // QIcon::name() is the theme name of an icon, and empty for one not loaded from a theme, so it
    // shows which source was used.
    EXPECT_EQ(symbolIcon(QStringLiteral("stop.fill")).name(), QStringLiteral("media-playback-stop"));
    EXPECT_TRUE(symbolIcon(QStringLiteral("list.bullet")).name().isEmpty()); // not in this theme

    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
}
