/*
 * Shows the compile options in a window of their own. optionList gathers the strings, and open
 * builds the window, centres it and brings it to the front.
 */
#include "CompileOptionsWindow.h"

#include "CompileOptions.h"
#include "database_service/SQLiteInformation.h"
#include "widgets/WindowFrameAutosave.h"
#include "widgets/WindowPlacement.h"
#include "widgets/CloseShortcuts.h"

#include <QVBoxLayout>

CompileOptionsWindow::CompileOptionsWindow(const QStringList &options)
    : QWidget(nullptr, Qt::Window)
    , m_content(new CompileOptions(options, this))
{
    setObjectName(QString::fromLatin1(frameAutosaveName));
    // The window frees itself on closing, so a pointer returned by open must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(tr("SQLite compile options"));
    setWindowTitle(tr("SQLite compile options"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    // This is the starting size; it is set before the frame autosave is attached so that it
    // doesn't override a kept one.
    resize(700, 500);
    new WindowFrameAutosave(*this, QString::fromLatin1(frameAutosaveName));
    CloseShortcuts::install(*this);
}

CompileOptionsWindow *CompileOptionsWindow::open(const QStringList &options)
{
    auto *window = new CompileOptionsWindow(options);
    // The size is the one kept last; each new window opens centred.
    centreOnScreen(*window);
    bringToFront(*window);
    return window;
}

QStringList CompileOptionsWindow::optionList()
{
    // Written as key=value so that CompileOptionsRow splits it into a name and a version like any
    // other option.
    QStringList options{QStringLiteral("SQLite version=") + SQLiteInformation::version().value_or(QStringLiteral("N/A"))};
    options.append(SQLiteInformation::compileOptions());
    return options;
}
