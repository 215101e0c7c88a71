/*
 * Checks that mnemonicEscaped doubles ampersands, so that a button or action takes a name
 * literally instead of binding a shortcut to the letter after the ampersand.
 */
#include "widgets/MnemonicText.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>

#include "common/TestApplication.h"

#include <gtest/gtest.h>

TEST(MnemonicText, aNameKeepsItsAmpersandAndBindsNoMnemonic)
{
    test_support::ensureApplication<QApplication>("MnemonicTextTest");
    const struct {
        const char *name;
        const char *escaped;
    } cases[] = {{"R&D", "R&&D"}, {"&&", "&&&&"}, {"plain", "plain"}, {"", ""}, {"a&", "a&&"}};
    for (const auto &c : cases) {
        EXPECT_EQ(mnemonicEscaped(QString::fromUtf8(c.name)), QString::fromUtf8(c.escaped)) << c.name;
        QPushButton button(mnemonicEscaped(QString::fromUtf8(c.name)));
        EXPECT_TRUE(QKeySequence::mnemonic(button.text()).isEmpty()) << c.name;
        QAction action(mnemonicEscaped(QString::fromUtf8(c.name)));
        // Qt derives iconText from the text by removing mnemonic markers, so "R&&D" must come back
        // as "R&D".
        EXPECT_EQ(action.iconText(), QString::fromUtf8(c.name)) << c.name;
    }
}
