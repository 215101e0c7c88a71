#include "support/EditorWidgetTestSupport.h"

#include "editor/HighlightQuery.h"
#include "project/AppColor.h"

#include <QTextBlock>
#include <QTextLayout>

using namespace editor_widget_test;

namespace {

// The colour drawn over the first character of the text; none for plain text.
std::optional<QColor> firstColour(const EditorTextView &view)
{
    const QList<QTextLayout::FormatRange> formats = view.document()->firstBlock().layout()->formats();
    if (formats.isEmpty() || formats.first().start != 0)
        return std::nullopt;
    return formats.first().format.foreground().color();
}

class HighlightQueryTest : public EditorWidgetTest
{
};

// The program's first editor comes before the query is compiled: it shows its
// text at once, plain, and colours it when the query arrives.
TEST_F(HighlightQueryTest, anEditorBeforeTheQueryShowsPlainTextAndColoursItselfLater)
{
    ASSERT_FALSE(HighlightQuery::instance().isLoaded());
    SQLEditorConfiguration configuration;
    configuration.editorContent = tab(QStringLiteral("SELECT 1;"));
    SQLEditor editor(std::move(configuration));
    editor.resize(600, 400);
    editor.show();
    EditorTextView &view = editor.textView();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("SELECT 1;"));
    EXPECT_FALSE(firstColour(view).has_value());

    ASSERT_TRUE(waitFor([&] { return firstColour(view).has_value(); }));
    EXPECT_TRUE(HighlightQuery::instance().isLoaded());
    EXPECT_EQ(*firstColour(view), AppColor::brand());
    // Colouring is no edit.
    EXPECT_FALSE(view.document()->isUndoAvailable());
    EXPECT_EQ(changesDone, 0);
}

} // namespace
