#include "support/EditorWidgetTestSupport.h"

#include "editor/DocumentTextStorage.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace editor_widget_test;

namespace {

TextAttributes inRed(std::uint8_t red)
{
    TextAttributes attributes;
    attributes.set(TextAttributeName::foregroundColor, TextColor{red, 0, 0, 255});
    return attributes;
}

// (start, length, red) of each format of a line.
QList<std::tuple<int, int, int>> runs(const QTextBlock &block)
{
    QList<std::tuple<int, int, int>> result;
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        result.append({range.start, range.length, range.format.foreground().color().red()});
    return result;
}

class DocumentTextStorageTest : public EditorWidgetTest
{
protected:
    DocumentTextStorageTest()
    {
        view.setPlainText(text);
        view.resize(400, 300);
        view.show();
        drainEvents();
    }

    // One highlighting pass over `lines` with the given captures.
    int colour(Utf16Range lines, const std::vector<std::pair<Utf16Range, TextAttributes>> &captures)
    {
        DocumentTextStorage storage(*view.document(), text, formats, lines);
        storage.beginEditing();
        for (const auto &[range, attributes] : captures)
            storage.setAttributes(attributes, range);
        storage.endEditing();
        return storage.changedBlockCount();
    }

    const QString text = QStringLiteral("SELECT a\nFROM t;\nSELECT b;");
    EditorTextView view;
    CharFormatCache formats;
};

TEST_F(DocumentTextStorageTest, theLinesOfTheRangeAreDrawnAnew)
{
    const QTextBlock first = view.document()->firstBlock();
    const QTextBlock second = first.next();
    const QTextBlock third = second.next();
    // A capture reaching over a line break is cut at each line.
    EXPECT_EQ(colour({0, 16}, {{{0, 6}, inRed(10)}, {{7, 6}, inRed(20)}, {{3, 1}, inRed(30)}}), 2);
    EXPECT_EQ(runs(first), (QList<std::tuple<int, int, int>>{{0, 3, 10}, {3, 1, 30}, {4, 2, 10}, {7, 1, 20}}));
    EXPECT_EQ(runs(second), (QList<std::tuple<int, int, int>>{{0, 4, 20}}));
    EXPECT_TRUE(runs(third).isEmpty());

    // The same pass again changes no line.
    EXPECT_EQ(colour({0, 16}, {{{0, 6}, inRed(10)}, {{7, 6}, inRed(20)}, {{3, 1}, inRed(30)}}), 0);

    // A pass over the second line alone: what no capture covers is plain,
    // and the other lines keep their colours.
    EXPECT_EQ(colour({10, 1}, {{{9, 4}, inRed(40)}}), 1);
    EXPECT_EQ(runs(second), (QList<std::tuple<int, int, int>>{{0, 4, 40}}));
    EXPECT_EQ(runs(first).size(), 4);
    EXPECT_EQ(colour({10, 1}, {}), 1);
    EXPECT_TRUE(runs(second).isEmpty());
}

TEST_F(DocumentTextStorageTest, colouringIsNoEdit)
{
    colour({0, quint64(text.size())}, {{{0, 6}, inRed(10)}, {{17, 6}, inRed(10)}});
    EXPECT_EQ(view.toPlainText(), text);
    EXPECT_FALSE(view.document()->isModified());
    EXPECT_FALSE(view.document()->isUndoAvailable());
}

} // namespace
