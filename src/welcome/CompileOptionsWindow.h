#pragma once

#include <QStringList>
#include <QWidget>

class CompileOptions;

// A window listing how the SQLite library in use was compiled ("SQLite
// compile options"), its frame kept under
// "window.generic.help.compile-options". Every call of open() makes a new
// one; it is deleted when closed. GUI thread.
class CompileOptionsWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto frameAutosaveName = "window.generic.help.compile-options";

    explicit CompileOptionsWindow(const QStringList &options);

    [[nodiscard]] CompileOptions *content() const noexcept { return m_content; }

    // Creates, shows and raises a new window for `options`.
    static CompileOptionsWindow *open(const QStringList &options);
    // The option list the Help menu hands over: "SQLite version=" and the
    // library's version (or "N/A"), then each compile option unchanged.
    [[nodiscard]] static QStringList optionList();

private:
    CompileOptions *m_content;
};
