/*
 * Checks how SQL text is coloured, and how table names in it become links, in an editor on a real
 * database. The fixture creates tables with awkward names, and helpers send synthetic pointer
 * events to the viewport to read the tool tip and the cursor shape. The tests compare the formats
 * laid over the text with those computed from the syntax attributes, in a light and a dark
 * palette. Clicks are judged by the destination the shared navigator ends up with, which has to
 * stay empty until a link is followed.
 */
#include "support/DatabaseEditorFixture.h"

#include "editor/CharFormatCache.h"
#include "editor/SyntaxAttributes.h"
#include "project/AppColor.h"
#include "project/ColorContrast.h"
#include "project/EditorStyle.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <cstdlib>

using namespace editor_widget_test;

namespace {

class HighlightingTest : public DatabaseEditorTest
{
protected:
    HighlightingTest()
    {
        // SQL writes a double quote inside a quoted name twice, so the second table is called a"b.
        // The backtick in x`y needs no doubling here, but does when the name is written in
        // backticks. These tables have to exist before an editor is opened on the database.
        openDatabase("CREATE TABLE t(a); CREATE TABLE \"a\"\"b\"(x); CREATE TABLE \"my table\"(x);"
                     "CREATE TABLE \"x`y\"(z); CREATE TABLE \"Ünïcödé\"(v);");
    }

    // The tool tip shown where the pointer rests over `position`.
    static QString toolTipAt(EditorTextView &view, int position)
    {
        const QPoint point = pointOf(view, position);
        // Sent straight to the viewport, so the test neither moves the real pointer nor waits for
        // the hover delay.
        QHelpEvent help(QEvent::ToolTip, point, view.viewport()->mapToGlobal(point));
        QApplication::sendEvent(view.viewport(), &help);
        // Tool tips are global to the application. A test that expects none should therefore ask
        // before it makes one appear.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // The pointer's shape after it moved over `position` with `modifiers` held.
    static Qt::CursorShape pointerOver(EditorTextView &view, int position, Qt::KeyboardModifiers modifiers)
    {
        const QPoint point = pointOf(view, position);
        // No button is held: this is a plain hover, and the modifiers travel in the event, not in
        // the keyboard state.
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(view.viewport()->mapToGlobal(point)), Qt::NoButton,
                         Qt::NoButton, modifiers);
        QApplication::sendEvent(view.viewport(), &move);
        return view.viewport()->cursor().shape();
    }
};

// Sets the application palette for the life of the object.
class PaletteScope
{
public:
    explicit PaletteScope(AppColor::Scheme scheme)
        : m_saved(QApplication::palette())
    {
        // QPalette derives its other colours from this one dark grey. The light scheme leaves the
        // palette as it is, so it relies on the application having started with a light one.
        if (scheme == AppColor::Scheme::dark)
            QApplication::setPalette(QPalette(QColor(30, 30, 30)));
    }
    // Runs also when a failed assertion leaves the test early, so a dark palette does not leak
    // into the next test.
    ~PaletteScope() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

TEST_F(HighlightingTest, eachSchemeColoursKeywordsCommentsAndPunctuationReadablyWithoutEditing)
{
    for (const AppColor::Scheme scheme : {AppColor::Scheme::light, AppColor::Scheme::dark}) {
        SCOPED_TRACE(scheme == AppColor::Scheme::dark ? "dark" : "light");
        // Set before the editor is opened, so that the editor is built under this scheme, and
        // restored after the editor is gone.
        const PaletteScope palette(scheme);
        // Without this check a palette that did not take effect would let the same scheme be
        // tested twice.
        ASSERT_EQ(AppColor::currentScheme(), scheme);
        const QString sql = QStringLiteral("SELECT 1; -- note\n");
        const auto editor = openDatabaseEditor(sql, 0);
        EditorTextView &view = editor->textView();

        // Goes through the same format builder as the editor, so both sides of a comparison have
        // been converted alike.
        const auto colourOf = [scheme](SyntaxType type) {
            return CharFormatCache::makeFormat(SyntaxAttributes::forType(type, scheme)).foreground().color();
        };
        EXPECT_EQ(formatAt(view, 0).foreground().color(), colourOf(SyntaxType::keyword)); // SELECT
        // The comment starts at 10, so position 12 lies inside it, on the space after the dashes.
        EXPECT_EQ(formatAt(view, 12).foreground().color(), colourOf(SyntaxType::comment)); // -- note
        const QColor semicolon = formatAt(view, 8).foreground().color();
        EXPECT_EQ(semicolon, CharFormatCache::makeFormat(SyntaxAttributes::forType(SyntaxType::punctuation, scheme))
                                 .foreground()
                                 .color());
        // Punctuation stands out from the background in either scheme.
        EXPECT_GE(std::abs(semicolon.lightness() - EditorStyle::backgroundColor().lightness()), 100);

        // Colouring is no edit.
        EXPECT_FALSE(view.document()->isUndoAvailable());
        EXPECT_FALSE(view.document()->isModified());
        EXPECT_EQ(editor->coordinator().configuration().editorContent->sql(), sql);
        EXPECT_EQ(changesDone, 0);
    }
}

// Every colour can be read on the editor and inside the statement mark;
// keywords keep the brand colour where it is readable as it is.
TEST_F(HighlightingTest, everySyntaxColourReadsOnTheEditorAndTheStatementMarkInBothSchemes)
{
    for (const AppColor::Scheme scheme : {AppColor::Scheme::light, AppColor::Scheme::dark}) {
        const QColor background = AppColor::textBackground(scheme);
        // The mark is translucent. What lies behind the text is the blend of the mark with the
        // background, so contrast is measured against that.
        const QColor mark = ColorContrast::over(EditorStyle::statementFocusColor(scheme), background);
        for (const SyntaxType type : allSyntaxTypes()) {
            const TextAttributes attributes = SyntaxAttributes::forType(type, scheme);
            // A type without attributes sets no colour of its own, so there is nothing to measure.
            if (attributes.empty())
                continue;
            const QColor colour = CharFormatCache::makeFormat(attributes).foreground().color();
            // The text colour may be translucent too, so it is blended with each backdrop before
            // the ratio is taken.
            for (const QColor &under : {background, mark})
                EXPECT_GE(ColorContrast::ratio(ColorContrast::over(colour, under), under), SyntaxAttributes::minimumContrast)
                    << (scheme == AppColor::Scheme::dark ? "dark " : "light ") << int(type) << " "
                    << colour.name().toStdString() << " on " << under.name().toStdString();
        }
    }
    // Checked for the light scheme alone; no such promise is made for the dark one.
    EXPECT_EQ(CharFormatCache::makeFormat(SyntaxAttributes::forType(SyntaxType::keyword, AppColor::Scheme::light))
                  .foreground()
                  .color(),
              AppColor::brand());
}

struct LinkCase
{
    // Becomes the test's suffix, so it has to be unique and a valid part of a test name.
    const char *name;
    QString written; // as it stands after "SELECT * FROM "
    QString table;   // what the sheet is asked for
};

void PrintTo(const LinkCase &value, std::ostream *stream)
{
    *stream << value.name;
}

// Takes just the parameter interface. TestWithParam would bring in testing::Test a second time,
// next to the one from the fixture.
class TableLinkTest : public HighlightingTest, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(TableLinkTest, aKnownTableIsALinkThatOpensItsContent)
{
    const LinkCase &c = GetParam();
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * FROM ") + c.written + u';');
    EditorTextView &view = editor->textView();
    // The length of "SELECT * FROM ", where the written name starts.
    const int name = 14;

    const auto run = view.overlayRunAt(pointOf(view, name));
    ASSERT_TRUE(run.has_value());
    EXPECT_TRUE(run->format.isAnchor());
    EXPECT_EQ(run->format.anchorHref(), QLatin1String(SyntaxAttributes::openTableLink));
    // The link covers the name as written, quotes included: "t" in double quotes gives start 14
    // and length 3.
    EXPECT_EQ(run->range, (TextRange{quint64(name), quint64(c.written.size())}));
    EXPECT_EQ(run->format.underlineStyle(), QTextCharFormat::SingleUnderline);
    // No tool tip over the keyword, one over the name.
    EXPECT_EQ(toolTipAt(view, 1), QString());
    EXPECT_EQ(toolTipAt(view, name), QStringLiteral("Show table content (Ctrl+Click)"));

    // A plain click places the caret in the name, so that it can be edited.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pointOf(view, name + 1));
    // The plain click has to come first. After the Ctrl+click the navigator holds a destination,
    // and this check could no longer show that a plain click opens nothing.
    EXPECT_EQ(navigator.sheetDestination(), SheetNavigator::Destination::none());
    EXPECT_EQ(view.textCursor().position(), name + 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(view, name));
    EXPECT_EQ(navigator.sheetDestination(), SheetNavigator::Destination::standaloneQueryResult(c.table));
    EXPECT_EQ(changesDone, 0);
}

// The sheet is asked for the name without its quotes and with doubled quotes made single: "a""b"
// becomes a"b, and `x``y` becomes x`y. Letter case is passed on as written, so T links to table t
// but asks for T.
INSTANTIATE_TEST_SUITE_P(
    Names, TableLinkTest,
    testing::Values(LinkCase{"bare", QStringLiteral("t"), QStringLiteral("t")},
                    LinkCase{"otherCase", QStringLiteral("T"), QStringLiteral("T")},
                    LinkCase{"doubleQuoted", QStringLiteral("\"t\""), QStringLiteral("t")},
                    LinkCase{"doubledQuoteInside", QStringLiteral("\"a\"\"b\""), QStringLiteral("a\"b")},
                    LinkCase{"backticksWithADoubledBacktick", QStringLiteral("`x``y`"), QStringLiteral("x`y")},
                    LinkCase{"brackets", QStringLiteral("[my table]"), QStringLiteral("my table")}),
    [](const testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

TEST_F(HighlightingTest, anUnknownNameIsUnderlinedInRedAndOpensNothing)
{
    // The second name has four quotes inside its outer pair. It stands for a""b, which differs
    // from the existing table a"b.
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * FROM nosuch;\nSELECT * FROM \"a\"\"\"\"b\";"));
    EditorTextView &view = editor->textView();
    // The first statement takes 22 units with its line break, and the name comes 14 units later,
    // at 36.
    const int secondName = 22 + 14;
    for (const int name : {14, secondName}) {
        const QTextCharFormat format = formatAt(view, name);
        EXPECT_FALSE(format.isAnchor());
        EXPECT_EQ(format.underlineStyle(), QTextCharFormat::DotLine);
        EXPECT_EQ(format.underlineColor(), AppColor::red());
        EXPECT_EQ(toolTipAt(view, name), QString());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(view, name));
        EXPECT_EQ(navigator.sheetDestination(), SheetNavigator::Destination::none());
    }
}

TEST_F(HighlightingTest, thePointerIsAHandOnlyWhileCtrlIsHeldOverALink)
{
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * FROM t;"));
    EditorTextView &view = editor->textView();
    EXPECT_NE(pointerOver(view, 14, Qt::NoModifier), Qt::PointingHandCursor);
    EXPECT_EQ(pointerOver(view, 14, Qt::ControlModifier), Qt::PointingHandCursor);
    EXPECT_NE(pointerOver(view, 2, Qt::ControlModifier), Qt::PointingHandCursor);
    // Brings the hand back, so that the next line shows it vanish when Ctrl is released over the
    // same spot.
    EXPECT_EQ(pointerOver(view, 14, Qt::ControlModifier), Qt::PointingHandCursor);
    EXPECT_NE(pointerOver(view, 14, Qt::NoModifier), Qt::PointingHandCursor);
}

// Aliases, names of common table expressions and column aliases stand for
// what the statement itself declares: none of them is an unknown object.
TEST_F(HighlightingTest, namesTheStatementDeclaresAreNeverUnderlined)
{
    const QString sql = QStringLiteral(
        "WITH recent AS (SELECT 1 AS n) SELECT ar.a, AL.x, n AS total FROM t ar JOIN \"my table\" al "
        "ON al.x = ar.a JOIN recent ON recent.n = total;\nSELECT ar.a FROM t;");
    const auto editor = openDatabaseEditor(sql);
    EditorTextView &view = editor->textView();
    // Cut at the first semicolon, because the second statement uses "ar" without declaring it and
    // must give the opposite result.
    const QString firstStatement = sql.left(sql.indexOf(u';'));
    // These searches respect case. "AL." finds a use that differs in case from the declared alias
    // "al", which must count as the same name.
    for (const QString &declared : {QStringLiteral("ar."), QStringLiteral("AL."), QStringLiteral("al."),
                                    QStringLiteral("recent ON"), QStringLiteral("recent.")}) {
        SCOPED_TRACE(declared.toStdString());
        qsizetype at = -1;
        // Checks every occurrence in the statement. Starting one unit further each time avoids
        // finding the same place again, and the initial -1 makes the first search begin at 0.
        while ((at = firstStatement.indexOf(declared, at + 1)) >= 0) {
            const QTextCharFormat format = formatAt(view, int(at));
            EXPECT_NE(format.underlineStyle(), QTextCharFormat::DotLine);
            EXPECT_FALSE(format.isAnchor());
        }
    }
    // The table behind the alias is still a link; an alias another
    // statement declared is unknown here.
    EXPECT_TRUE(formatAt(view, int(firstStatement.indexOf(QStringLiteral("t ar")))).isAnchor());
    EXPECT_EQ(formatAt(view, int(sql.lastIndexOf(QStringLiteral("ar.")))).underlineStyle(), QTextCharFormat::DotLine);
}

// SQLite folds the ASCII letters of names only: "ünïcödé" is no link to the
// table "Ünïcödé", and its name in other ASCII letter cases is.
TEST_F(HighlightingTest, onlyAsciiLettersFoldWhenNamesAreLinks)
{
    // The first name differs from the table in its initial, a non-ASCII letter. The second differs
    // in N, C and D alone, which are ASCII.
    const auto editor = openDatabaseEditor(QStringLiteral("SELECT * FROM ünïcödé;\nSELECT * FROM ÜNïCöDé;"));
    EditorTextView &view = editor->textView();
    // The first statement and its line break take 23 units, so the second name starts at 37.
    const int second = 23 + 14;
    EXPECT_TRUE(formatAt(view, second).isAnchor());
    EXPECT_FALSE(formatAt(view, 14).isAnchor());
    EXPECT_EQ(formatAt(view, 14).underlineStyle(), QTextCharFormat::DotLine);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, pointOf(view, 14));
    EXPECT_EQ(navigator.sheetDestination(), SheetNavigator::Destination::none());
}

TEST_F(HighlightingTest, scrolledToTextIsColouredOncePauseAfterTheLastScroll)
{
    QString sql;
    for (int line = 0; line < 3000; ++line)
        sql += QStringLiteral("SELECT %1 FROM t;\n").arg(line);
    const auto editor = openDatabaseEditor(sql, 0);
    EditorTextView &view = editor->textView();
    // Colours are kept as extra formats on a line's layout; a line with none has not been coloured
    // yet.
    const auto coloured = [&](int line) {
        return !view.document()->findBlockByNumber(line).layout()->formats().isEmpty();
    };
    ASSERT_TRUE(coloured(0));
    // Shows that a new editor does not colour the whole text. If it did, the rest of the test
    // would prove nothing.
    ASSERT_FALSE(coloured(2400));

    // Each step lies screens away from the one before, so that no pause
    // between two of them colours the last place.
    QScrollBar &bar = *view.verticalScrollBar();
    // The scroll bar of a plain text view counts lines, so each value is the line that comes to
    // the top.
    for (const int top : {600, 1200, 1800, 2400}) {
        bar.setValue(top);
        QTest::qWait(5);
    }
    EXPECT_FALSE(coloured(2405));
    ASSERT_TRUE(waitFor([&] { return coloured(2405); }));
    EXPECT_TRUE(coloured(2400));
    EXPECT_FALSE(view.document()->isUndoAvailable());
}

} // namespace
