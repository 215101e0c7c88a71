/*
 * Keeps the open windows in m_windows, most recently activated first, as weak pointers that turn
 * null when a window is destroyed. New and opened documents both reach the screen through
 * showDocument, and both save commands end in writeDocument. Change counts and untitled numbers
 * are keyed by document address, so windowClosed must drop them. Changes to the recent list go
 * through storeRecent, whose signal refills the registered menus. Questions and alerts go through
 * the replaceable m_prompts.
 */
#include "DocumentController.h"

#include "ApplicationMenus.h"
#include "OpenDatabaseFileInNewProject.h"
#include "OpenSQLiteFileActionError.h"
#include "OpenTransactions.h"
#include "project/AppSettings.h"
#include "project/FileFormatError.h"
#include "project/Project.h"
#include "project/ProjectDocument.h"
#include "project/ProjectPackagePath.h"
#include "statistics/DatabaseStatisticsWindow.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

QString suggestedPackageName(const QString &displayName)
{
    return displayName + QLatin1Char('.') + QLatin1String(projectPackageExtension);
}

// The extension is appended, not exchanged: a chosen "notes.v2" keeps its ".v2" and gets the
// package extension after it.
QUrl withPackageExtension(const QUrl &url)
{
    if (hasProjectPackageExtension(url))
        return url;
    return QUrl::fromLocalFile(url.toLocalFile() + QLatin1Char('.') + QLatin1String(projectPackageExtension));
}

struct OpenRecentItem
{
    QMenu *container;
    QAction *item;
};

// Gathers the matches without touching the menus, so the caller can insert and remove actions
// after the walk. A matching item's own submenu is not searched.
void collectOpenRecentItems(QMenu *menu, QList<OpenRecentItem> &found)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("Open Recent"))
            found.append({menu, action});
        else if (action->menu())
            collectOpenRecentItems(action->menu(), found);
    }
}

} // namespace

DocumentController::DocumentController()
    : m_prompts(DocumentPrompts::standard())
{
}

// Created at the first call and not deleted, so it does not run a destructor during static
// teardown, after the QApplication may be gone.
DocumentController &DocumentController::shared()
{
    static DocumentController *controller = new DocumentController;
    return *controller;
}

void DocumentController::setPrompts(DocumentPrompts prompts)
{
    m_prompts = std::move(prompts);
}

// Returns a copy without the null entries, so callers can close windows while looping over it even
// though closing changes m_windows.
QList<ProjectWindow *> DocumentController::documentWindows() const
{
    QList<ProjectWindow *> windows;
    for (const auto &window : m_windows) {
        if (window)
            windows.append(window);
    }
    return windows;
}

ProjectWindow *DocumentController::windowForDocument(const ProjectDocument *document) const
{
    for (ProjectWindow *window : documentWindows()) {
        if (&window->document() == document)
            return window;
    }
    return nullptr;
}

// Compares package identities rather than URL texts. Untitled documents have an empty URL and are
// skipped, so they match nothing.
ProjectWindow *DocumentController::windowForURL(const QUrl &packageUrl) const
{
    const QString identity = packageIdentity(packageUrl);
    for (ProjectWindow *window : documentWindows()) {
        const QUrl url = window->document().fileURL();
        if (!url.isEmpty() && packageIdentity(url) == identity)
            return window;
    }
    return nullptr;
}

ProjectWindow *DocumentController::newDocument(std::shared_ptr<Project> project)
{
    auto document = std::make_unique<ProjectDocument>(project ? std::move(project) : std::make_shared<Project>());
    int number = 1;
    const QList<int> taken = m_untitledNumbers.values();
    // Takes the lowest free number: with 1 and 3 in use the new document gets 2. A number becomes
    // free when its document is saved or its window closes.
    while (taken.contains(number))
        ++number;
    m_untitledNumbers.insert(document.get(), number);
    return showDocument(std::move(document));
}

ProjectWindow *DocumentController::openDocument(const QUrl &url)
{
    // A URL inside a package is turned into the package's own URL first, so both forms find the
    // same open window. A URL that gives no package is tried as it stands.
    const QUrl packageUrl = projectPackageURL(url).value_or(url);
    if (ProjectWindow *open = windowForURL(packageUrl)) {
        windowActivated(open);
        bringToFront(*open);
        noteRecent(open->document().fileURL());
        return open;
    }
    // A failed read throws here, before a window exists and before the recent list changes.
    std::unique_ptr<ProjectDocument> document = ProjectDocument::read(packageUrl);
    ProjectWindow *window = showDocument(std::move(document));
    noteRecent(packageUrl);
    return window;
}

// Catches FileFormatError only; other exceptions pass through to the caller.
ProjectWindow *DocumentController::openDocumentReportingErrors(const QUrl &url, QWidget *alertParent)
{
    try {
        return openDocument(url);
    } catch (const FileFormatError &error) {
        m_prompts.showAlert(alertParent,
                            tr("The document “%1” could not be opened.").arg(QFileInfo(url.toLocalFile()).fileName()),
                            error.localizedDescription());
        return nullptr;
    }
}

// Gives the document to a new window. The window is in the list before the signal goes out, so
// receivers already find it through documentWindows().
ProjectWindow *DocumentController::showDocument(std::unique_ptr<ProjectDocument> document)
{
    auto *window = new ProjectWindow(std::move(document), *this,
                                     [](const std::shared_ptr<Database> &database,
                                        const std::shared_ptr<DatabaseServiceRegistry> &registry) {
                                         DatabaseStatisticsWindow{database, registry}.open();
                                     });
    m_windows.prepend(window);
    bringToFront(*window);
    emit documentWindowOpened(window);
    return window;
}

ProjectDocument *DocumentController::currentDocument() const
{
    // When the active window is not a project window, such as a dialog or a viewer, the project
    // window activated last stands in.
    if (auto *active = qobject_cast<ProjectWindow *>(QApplication::activeWindow()))
        return &active->document();
    const QList<ProjectWindow *> windows = documentWindows();
    return windows.isEmpty() ? nullptr : &windows.first()->document();
}

void DocumentController::updateChangeCount(ProjectDocument *document, ChangeType change)
{
    if (!document)
        return;
    // A document seen for the first time starts at zero. Two changes done and one undone leave 1,
    // still edited. After a save has cleared the count, undoing gives -1, which is edited too,
    // because the content differs from the saved package.
    int &count = m_changeCounts[document];
    switch (change) {
    case ChangeType::done:
        ++count;
        break;
    case ChangeType::undone:
        --count;
        break;
    case ChangeType::cleared:
        count = 0;
        break;
    }
    document->setEdited(count != 0);
    emit documentStateChanged(document);
}

QString DocumentController::displayName(const ProjectDocument *document) const
{
    if (!document)
        return {};
    if (document->isUntitled()) {
        const int number = m_untitledNumbers.value(document, 1);
        return number <= 1 ? tr("Untitled") : tr("Untitled %1").arg(number);
    }
    // Only the last extension is cut: "a.b.pelorax" shows as "a.b".
    return QFileInfo(document->fileURL().toLocalFile()).completeBaseName();
}

// The common end of Save and Save As. A failed write returns before any bookkeeping, so the
// document keeps its change count and its untitled number.
bool DocumentController::writeDocument(ProjectWindow *window, const QUrl &url)
{
    ProjectDocument &document = window->document();
    // Two windows must not share one package. Saving over the window's own package is allowed,
    // hence the test against `window`.
    if (ProjectWindow *other = windowForURL(url); other && other != window) {
        m_prompts.showAlert(window, tr("The project could not be saved."),
                            tr("“%1” is open in another window.").arg(QFileInfo(url.toLocalFile()).fileName()));
        return false;
    }
    try {
        document.write(url);
    } catch (const FileFormatError &error) {
        m_prompts.showAlert(window, tr("The project could not be saved."), error.localizedDescription());
        return false;
    }
    // The document now has a package, so its number can go to the next untitled one.
    m_untitledNumbers.remove(&document);
    updateChangeCount(&document, ChangeType::cleared);
    noteRecent(document.fileURL());
    return true;
}

bool DocumentController::saveDocument(ProjectWindow *window)
{
    if (!window)
        return false;
    if (window->document().isUntitled())
        return saveDocumentAs(window);
    return writeDocument(window, window->document().fileURL());
}

bool DocumentController::saveDocumentAs(ProjectWindow *window)
{
    if (!window)
        return false;
    // The panel proposes the display name with the extension, such as "Untitled 2" and the suffix.
    // A cancelled panel and a place that is not a local file both count as not saved.
    const auto chosen = m_prompts.chooseSaveLocation(window, suggestedPackageName(displayName(&window->document())));
    if (!chosen || !chosen->isLocalFile())
        return false;
    return writeDocument(window, withPackageExtension(*chosen));
}

void DocumentController::newProject()
{
    newDocument();
}

void DocumentController::openProject(QWidget *parent)
{
    if (const auto url = m_prompts.chooseProjectFile(parent))
        openDocumentReportingErrors(*url, parent);
}

void DocumentController::openDatabaseFileInNewProject(QWidget *parent)
{
    const QList<QUrl> urls = m_prompts.chooseDatabaseFiles(parent);
    // An empty list means the panel was cancelled; a choice of several files is ignored as well.
    if (urls.size() != 1)
        return;
    const QUrl &url = urls.first();
    if (url.toString() == QLatin1String("file:///") || !url.isLocalFile())
        return;
    // The leading "::" selects the free function; without it the name would find this member,
    // which takes a widget.
    try {
        ::openDatabaseFileInNewProject(*this, url);
    } catch (const OpenSQLiteFileActionError &error) {
        m_prompts.showAlert(parent, tr("Unable to open the SQLite database file: ") + error.description(), QString());
    }
}

void DocumentController::installMenus(QMenuBar &menuBar, ProjectWindow *window)
{
    installApplicationMenus(menuBar, window);
}

ProjectWindow *DocumentController::frontDocumentWindow() const
{
    const QList<ProjectWindow *> windows = documentWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

void DocumentController::noteChangeDone(ProjectDocument *document)
{
    updateChangeCount(document, ChangeType::done);
}

void DocumentController::showAlert(QWidget *parent, const QString &title, const QString &text)
{
    m_prompts.showAlert(parent, title, text);
}

void DocumentController::confirmDestructive(QWidget *parent, const QString &title, const QString &actionText,
                                            std::function<void()> onConfirm)
{
    // Without an installed prompt nothing is confirmed, so `onConfirm` does not run.
    if (m_prompts.confirmDestructive)
        m_prompts.confirmDestructive(parent, title, actionText, std::move(onConfirm));
}

// Each close() leads to the window's own questions. The first refusal ends the loop, and windows
// closed before it stay closed.
bool DocumentController::closeAllDocuments()
{
    for (ProjectWindow *window : documentWindows()) {
        if (!window->close())
            return false;
    }
    return true;
}

// The result tells whether closing may go on. Cancelling, or a failed commit or rollback, gives
// false when the window may be kept and true at termination, where the answer cannot stop the end
// of the program. No open transactions give true without a question.
bool DocumentController::endOpenTransactions(ProjectWindow *window, bool mayKeepWindow)
{
    const OpenTransactions open = OpenTransactions::of(*window);
    if (open.isEmpty())
        return true;
    // With no prompt installed the answer is cancel, so nothing is committed or rolled back
    // unasked.
    const OpenTransactionChoice choice = m_prompts.askToEndTransactions
                                             ? m_prompts.askToEndTransactions(window, open.names())
                                             : OpenTransactionChoice::cancel;
    if (choice == OpenTransactionChoice::cancel)
        return !mayKeepWindow;
    const bool rollback = choice == OpenTransactionChoice::rollback;
    if (const auto failure = open.end(rollback)) {
        m_prompts.showAlert(window,
                            rollback ? tr("The transaction could not be rolled back.")
                                     : tr("The transaction could not be committed."),
                            *failure);
        return !mayKeepWindow;
    }
    return true;
}

// The results are ignored, so a failure in one window does not keep the others from being asked.
void DocumentController::endOpenTransactionsOfAllWindows()
{
    for (ProjectWindow *window : documentWindows())
        endOpenTransactions(window, false);
}

bool DocumentController::windowShouldClose(ProjectWindow *window)
{
    // Transactions come before the save question: if the user keeps the window here, the project
    // is neither saved nor discarded.
    if (!endOpenTransactions(window))
        return false;
    ProjectDocument &document = window->document();
    if (!document.isEdited())
        return true;
    switch (m_prompts.askToSaveChanges(window, displayName(&document))) {
    case UnsavedChangesChoice::save:
        // A cancelled save panel or a failed write gives false, which keeps the window and its
        // changes.
        return saveDocument(window);
    case UnsavedChangesChoice::discard:
        return true;
    case UnsavedChangesChoice::cancel:
        break;
    }
    return false;
}

// Moves the window to the front of the order: with A, B, C listed, activating C gives C, A, B. The
// window already in front returns early.
void DocumentController::windowActivated(ProjectWindow *window)
{
    const auto position = std::find(m_windows.begin(), m_windows.end(), window);
    if (position == m_windows.begin())
        return;
    if (position != m_windows.end())
        m_windows.erase(position);
    m_windows.prepend(window);
}

// Forgets the window and its document's entries. The hashes must not keep the address, since a
// later document could be allocated there and inherit the old count or number. The signal is sent
// only when the list became shorter, so a window that was not listed causes none by itself.
void DocumentController::windowClosed(ProjectWindow *window)
{
    const qsizetype before = m_windows.size();
    m_windows.removeIf([window](const QPointer<ProjectWindow> &entry) { return !entry || entry == window; });
    const ProjectDocument *document = &window->document();
    m_changeCounts.remove(document);
    m_untitledNumbers.remove(document);
    if (m_windows.size() != before)
        emit documentWindowClosed();
}

QList<QUrl> DocumentController::recentURLs() const
{
    QList<QUrl> urls;
    const QStringList stored = AppSettings::store()->value(QLatin1String(recentProjectsKey)).toStringList();
    for (const QString &text : stored) {
        const QUrl url(text);
        // Stored texts that are not valid local URLs are skipped without using up one of the ten
        // places.
        if (url.isValid() && url.isLocalFile() && urls.size() < maximumRecentCount)
            urls.append(url);
    }
    return urls;
}

// The one place that writes the list. The fully encoded text lets recentURLs() parse the same URL
// back, including spaces and other special characters in paths.
void DocumentController::storeRecent(const QList<QUrl> &urls)
{
    QStringList texts;
    for (const QUrl &url : urls)
        texts.append(url.toString(QUrl::FullyEncoded));
    AppSettings::store()->setValue(QLatin1String(recentProjectsKey), texts);
    emit recentURLsChanged();
}

void DocumentController::noteRecent(const QUrl &url)
{
    if (!url.isLocalFile())
        return;
    const QString identity = packageIdentity(url);
    QList<QUrl> urls = recentURLs();
    // Removing the old entry first makes a reopened project move to the top instead of appearing
    // twice. With ten other projects stored, the new one makes eleven and the oldest drops out.
    urls.removeIf([&identity](const QUrl &entry) { return packageIdentity(entry) == identity; });
    urls.prepend(url);
    while (urls.size() > maximumRecentCount)
        urls.removeLast();
    storeRecent(urls);
}

void DocumentController::removeRecent(const QUrl &url)
{
    const QString identity = packageIdentity(url);
    QList<QUrl> urls = recentURLs();
    urls.removeIf([&identity](const QUrl &entry) { return packageIdentity(entry) == identity; });
    storeRecent(urls);
}

void DocumentController::clearRecent()
{
    storeRecent({});
}

// Rebuilds the menu from the stored list. clear() deletes the actions the menu owns, so this must
// not run inside the handler of one of them.
void DocumentController::fillRecentMenu(QMenu *menu)
{
    menu->clear();
    const QList<QUrl> urls = recentURLs();
    for (const QUrl &url : urls) {
        QAction *item = menu->addAction(QFileInfo(url.toLocalFile()).fileName());
        item->setToolTip(url.toLocalFile());
        item->setData(url);
        // The URL is captured by value, because the list may have changed by the time the item is
        // chosen. A failed open shows its alert over the window that holds the menu.
        connect(item, &QAction::triggered, this, [this, url, menu] {
            openDocumentReportingErrors(url, menu->parentWidget() ? menu->parentWidget()->window() : nullptr);
        });
    }
    if (!urls.isEmpty())
        menu->addSeparator();
    QAction *clear = menu->addAction(tr("Clear Menu"));
    clear->setEnabled(!urls.isEmpty());
    connect(clear, &QAction::triggered, this, &DocumentController::clearRecent);
}

void DocumentController::registerRecentProjectsMenu(QMenu *menu)
{
    // Filled at once, so the menu has its entries before it is first shown.
    fillRecentMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillRecentMenu(menu); });
    // Keeps menus that are not showing current, so that keyboard navigation
    // and tests see the same entries.
    // Queued: the change may come from one of this menu's own items, which the
    // refill deletes.
    connect(this, &DocumentController::recentURLsChanged, menu, [this, menu] { fillRecentMenu(menu); },
            Qt::QueuedConnection);
}

// Searches the menus under the bar, not the bar's own titles. The new submenus carry the same
// title, so a second call finds and replaces them instead of adding more.
void DocumentController::installOpenRecentMenus(QMenuBar *menuBar)
{
    QList<OpenRecentItem> items;
    for (QAction *top : menuBar->actions()) {
        if (top->menu())
            collectOpenRecentItems(top->menu(), items);
    }
    for (const OpenRecentItem &found : items) {
        // The new submenu takes the item's place. The item itself goes: when
        // it is an earlier submenu's own action, that submenu owns it, and
        // deleting the submenu would take the new one out of the menu too.
        auto *menu = new QMenu(QStringLiteral("Open Recent"), found.container);
        // Inserted before the old item while that is still in the menu, since the item marks the
        // position.
        found.container->insertMenu(found.item, menu);
        found.container->removeAction(found.item);
        // Deletion is deferred to the event loop, so the old objects outlast this call. A plain
        // item is deleted only when this menu is its parent; otherwise it is just taken out.
        if (QMenu *previous = found.item->menu())
            previous->deleteLater();
        else if (found.item->parent() == found.container)
            found.item->deleteLater();
        registerRecentProjectsMenu(menu);
    }
}
