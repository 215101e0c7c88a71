#pragma once

#include "common/TestApplication.h"

#include "editor/CompletionPopup.h"
#include "editor/EditorTextView.h"
#include "editor/HighlightQuery.h"
#include "editor/SQLEditor.h"
#include "editor/SQLEditorCoordinator.h"
#include "project/SQLEditorContent.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Shared by the tests of the editor's widgets: one widget application per
// test program, settings in a folder of the test's own, and an editor bound
// to a tab whose edits are counted.
namespace editor_widget_test {

inline void ensureApplication()
{
    test_support::ensureApplication<QApplication>("editor-widget-tests");
}

using test_support::drainEvents;

// Runs the event loop until `done` holds or `timeoutMs` pass; answers `done`.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Waits until the editors' highlight query is compiled and they have been
// told, so that a new editor colours at once.
inline bool waitForHighlightQuery()
{
    HighlightQuery::instance().load();
    const bool loaded = waitFor([] { return HighlightQuery::instance().isLoaded(); });
    drainEvents();
    return loaded;
}

// A completion list that only records what is asked of it.
class RecordingPopup : public CompletionPopup
{
public:
    bool isVisible() const override { return visible; }
    void show(const QList<Autocomplete::Item> &shownItems, QWidget *, QPoint at) override
    {
        visible = true;
        items = shownItems;
        topLeft = at;
    }
    void close() override
    {
        visible = false;
        ++closed;
    }

    bool visible = false;
    int closed = 0;
    QList<Autocomplete::Item> items;
    QPoint topLeft;
};

class EditorWidgetTest : public ::testing::Test
{
protected:
    EditorWidgetTest()
    {
        ensureApplication();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    static std::shared_ptr<SQLEditorContent> tab(const QString &sql, QList<TextRange> ranges = {})
    {
        auto content = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL"));
        content->setSql(sql);
        content->setSelectedRanges(ranges);
        return content;
    }

    // A shown editor for `content`, restored (the event loop has turned) and
    // with its syntax tree parsed.
    std::unique_ptr<SQLEditor> openEditor(const std::shared_ptr<SQLEditorContent> &content, bool readOnly = false)
    {
        SQLEditorConfiguration configuration;
        configuration.editorContent = content;
        configuration.isReadOnly = readOnly;
        configuration.noteChangeDone = [this] { ++changesDone; };
        waitForHighlightQuery();
        auto editor = std::make_unique<SQLEditor>(std::move(configuration));
        editor->resize(600, 400);
        editor->show();
        drainEvents();
        waitFor([&] { return editor->coordinator().syntaxTree().isCurrent(); });
        return editor;
    }

    int changesDone = 0;

private:
    QTemporaryDir m_settings;
};

} // namespace editor_widget_test
