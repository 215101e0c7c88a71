/*
 * Checks a label that turns into a text field on a double-click. Return or loss of focus ends the
 * editing, and a blank text is not accepted as a name. LabelWindow supplies the second field that
 * takes the focus away, and the tests activate its window first because focus depends on that.
 */
#include "support/WidgetTestSupport.h"
#include "widgets/InlineEditableLabel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

class InlineEditableLabelTest : public widget_test::WidgetTest
{
};

namespace {

// A window with the label and another field to move the focus to.
struct LabelWindow
{
    LabelWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        // Adding the widgets to the window's layout makes the window their parent, so it deletes
        // both and the raw pointers need no cleanup.
        layout->addWidget(label);
        layout->addWidget(other);
        window.resize(300, 80);
    }

    QLineEdit *field() const { return label->findChild<QLineEdit *>(QStringLiteral("inline-editable-label-field")); }

    // The field opens with the current label in it, so it is cleared to let a test type a whole
    // new name.
    void startEditing() const
    {
        QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(20, label->height() / 2));
        field()->clear();
    }

    QWidget window;
    InlineEditableLabel *label = new InlineEditableLabel(QStringLiteral("Query 1"), QStringLiteral("doc.text"));
    QLineEdit *other = new QLineEdit;
};

} // namespace

TEST_F(InlineEditableLabelTest, doubleClickOpensTheFieldWithTheLabel)
{
    LabelWindow w;
    ASSERT_TRUE(widget_test::showActive(w.window));

    QTest::mouseDClick(w.label, Qt::LeftButton, {}, QPoint(20, w.label->height() / 2));

    EXPECT_TRUE(w.label->isEditing());
    EXPECT_TRUE(w.field()->isVisible());
    EXPECT_TRUE(w.field()->hasFocus());
    EXPECT_EQ(w.field()->text(), QStringLiteral("Query 1"));
}

TEST_F(InlineEditableLabelTest, returnCommitsANonBlankNameAsTypedAndClosesTheField)
{
    struct Case
    {
        QString typed;
        QString label;
        bool staysOpen;
    };
    // Spaces around a name are kept as typed. A text of spaces only leaves the field open, the
    // label unchanged and the signal unsent.
    for (const Case &c : {Case{QStringLiteral("  New name  "), QStringLiteral("  New name  "), false},
                          Case{QStringLiteral("   "), QStringLiteral("Query 1"), true}}) {
        LabelWindow w;
        ASSERT_TRUE(widget_test::showActive(w.window));
        QSignalSpy changes(w.label, &InlineEditableLabel::labelChanged);
        w.startEditing();

        QTest::keyClicks(w.field(), c.typed);
        QTest::keyClick(w.field(), Qt::Key_Return);

        EXPECT_EQ(w.label->label(), c.label) << c.typed.toStdString();
        EXPECT_EQ(w.label->isEditing(), c.staysOpen) << c.typed.toStdString();
        EXPECT_EQ(changes.count(), c.staysOpen ? 0 : 1) << c.typed.toStdString();
    }
}

TEST_F(InlineEditableLabelTest, losingTheFocusClosesTheFieldKeepingOnlyANonBlankText)
{
    struct Case
    {
        QString typed;
        bool pressReturn;
        QString label;
    };
    // Return on a blank text is the one use of the key that keeps the field open, so the losing of
    // focus can still be tested after it.
    for (const Case &c : {Case{QStringLiteral("   "), true, QStringLiteral("Query 1")},
                          Case{QStringLiteral("   "), false, QStringLiteral("Query 1")},
                          Case{QStringLiteral("Typed"), false, QStringLiteral("Typed")}}) {
        LabelWindow w;
        ASSERT_TRUE(widget_test::showActive(w.window));
        w.startEditing();
        QTest::keyClicks(w.field(), c.typed);
        if (c.pressReturn)
            QTest::keyClick(w.field(), Qt::Key_Return);
        // Makes sure it is the focus change below that closes the field, and not the typing or
        // Return.
        ASSERT_TRUE(w.label->isEditing());

        w.other->setFocus(Qt::MouseFocusReason);

        EXPECT_FALSE(w.label->isEditing()) << c.typed.toStdString();
        // Blank text falls back to the old label, while "Typed" is kept even without Return.
        EXPECT_EQ(w.label->label(), c.label) << c.typed.toStdString();
    }
}

TEST_F(InlineEditableLabelTest, ownerSetsTheLabelWithoutAChangeSignal)
{
    InlineEditableLabel label(QStringLiteral("Query 1"), QStringLiteral("doc.text"));
    // The signal is meant for edits by the user. An owner that sets the label already knows the
    // name and must not be notified of it.
    QSignalSpy changes(&label, &InlineEditableLabel::labelChanged);

    label.setLabel(QStringLiteral("Query 2"));

    EXPECT_EQ(label.label(), QStringLiteral("Query 2"));
    EXPECT_EQ(changes.count(), 0);
}
