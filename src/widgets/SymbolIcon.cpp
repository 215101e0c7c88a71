/*
 * Resolves symbol names to icons through one hash table that is built at the first call and only
 * read after that. A lookup goes down a ladder of theme icon, standard icon of the style and
 * painted shape, and the row found for the name says which of these steps apply. The list of names
 * and the query for a theme name read the same table, so a new symbol needs one new row and
 * nothing else.
 */
#include "SymbolIcon.h"

#include "PaintedSymbolIconEngine.h"
#include "WidgetsLogging.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

#include <optional>

namespace {

using Shape = PaintedSymbolIconEngine::Shape;

// One row of the table. The first two fields can be empty, but the shape cannot, so the ladder in
// icon() ends in a drawing for each row.
struct SymbolMapping
{
    QString themeName;                             // empty: no theme icon fits
    std::optional<QStyle::StandardPixmap> standard; // none: no style icon fits
    Shape shape;                                   // the drawing of last resort
};

// The table is a function-local static, built once by the lambda below. Nothing changes it
// afterwards, so references and iterators into it stay valid for the callers.
const QHash<QString, SymbolMapping> &mappings()
{
    static const QHash<QString, SymbolMapping> table = [] {
        const auto none = std::optional<QStyle::StandardPixmap>();
        QHash<QString, SymbolMapping> t;
        // insert() replaces the value of a key that is already there: were a name listed twice,
        // the later row would win without notice. Names are read as Latin-1, so rows have to keep
        // to that range.
        const auto add = [&t](const char *name, const char *theme, std::optional<QStyle::StandardPixmap> standard,
                              Shape shape) {
            t.insert(QString::fromLatin1(name), SymbolMapping{QString::fromLatin1(theme), standard, shape});
        };
        // An entry without a theme name is never looked up in the theme: for
        // the breadcrumb chevron, the plain dot and the dashed square the
        // themes have arrows, records and selections.
        // Tables, lists and documents.
        add("tablecells", "x-office-spreadsheet", QStyle::SP_FileDialogDetailedView, Shape::lines);
        add("tablecells.fill.badge.ellipsis", "x-office-spreadsheet", QStyle::SP_FileDialogDetailedView, Shape::lines);
        add("square.fill.text.grid.1x2", "view-list", QStyle::SP_FileDialogListView, Shape::lines);
        add("list.bullet", "view-list", QStyle::SP_FileDialogListView, Shape::lines);
        add("list.bullet.rectangle", "view-list", QStyle::SP_FileDialogListView, Shape::lines);
        add("list.clipboard", "edit-paste", QStyle::SP_FileDialogContentsView, Shape::lines);
        add("clipboard", "edit-paste", QStyle::SP_FileDialogContentsView, Shape::lines);
        add("doc", "text-x-generic", QStyle::SP_FileIcon, Shape::lines);
        add("doc.text", "text-x-generic", QStyle::SP_FileIcon, Shape::lines);
        // Lookup is by exact name, with no step back from a ".fill" name to its base. Each variant
        // therefore needs its own row, even when it repeats the one above.
        add("doc.text.fill", "text-x-generic", QStyle::SP_FileIcon, Shape::lines);
        add("doc.on.doc", "edit-copy", QStyle::SP_FileIcon, Shape::lines);
        add("doc.viewfinder", "document-print-preview", QStyle::SP_FileDialogContentsView, Shape::lines);
        // Shares its theme and style icons with "checkmark.circle"; only the drawing of last
        // resort, filled here and outlined there, tells the two apart.
        add("doc.circle.fill", "emblem-default", QStyle::SP_DialogApplyButton, Shape::filledCircle);
        add("scroll", "accessories-text-editor", QStyle::SP_FileIcon, Shape::lines);
        add("books.vertical", "accessories-dictionary", QStyle::SP_DirIcon, Shape::lines);
        add("folder", "folder", QStyle::SP_DirIcon, Shape::filledSquare);
        // This row and the next three name no style icon, so a theme without the icon leads
        // straight to the drawing.
        add("text.insert", "insert-text", none, Shape::lines);
        add("arrow.up.and.down.text.horizontal", "format-justify-fill", none, Shape::lines);
        add("pencil.line", "document-edit", none, Shape::lines);
        add("function", "accessories-calculator", none, Shape::lines);
        // A view: the magnifier that looks into its tables, never a plain
        // circle.
        add("eye", "view-visible", QStyle::SP_FileDialogContentsView, Shape::magnifier);
        // Controls and navigation.
        add("chevron.compact.right", "", none, Shape::chevronRight);
        add("chevron.up", "go-up", QStyle::SP_ArrowUp, Shape::chevronRight);
        add("chevron.down", "go-down", QStyle::SP_ArrowDown, Shape::chevronRight);
        add("arrow.left", "go-previous", QStyle::SP_ArrowLeft, Shape::chevronRight);
        add("arrow.right", "go-next", QStyle::SP_ArrowRight, Shape::chevronRight);
        add("arrowshape.turn.up.right.circle.fill", "go-jump", QStyle::SP_ArrowForward, Shape::chevronRight);
        add("ellipsis.circle", "view-more", none, Shape::ellipsis);
        add("sidebar.right", "view-right-pane", none, Shape::sidebarRight);
        add("xmark", "window-close", QStyle::SP_DialogCloseButton, Shape::cross);
        add("xmark.circle", "window-close", QStyle::SP_DialogCloseButton, Shape::cross);
        // Unlike the two rows above, this one asks for the error icon and not the close icon.
        add("xmark.circle.fill", "dialog-error", QStyle::SP_MessageBoxCritical, Shape::cross);
        // The style's media pictures are black whatever the palette; the
        // drawings follow it.
        add("stop.fill", "media-playback-stop", none, Shape::filledSquare);
        add("play", "media-playback-start", none, Shape::play);
        add("play.fill", "media-playback-start", none, Shape::play);
        add("plus", "list-add", none, Shape::plus);
        add("plus.square", "list-add", none, Shape::plus);
        add("minus", "list-remove", none, Shape::minus);
        add("minus.circle", "list-remove", none, Shape::minus);
        add("trash", "user-trash", QStyle::SP_TrashIcon, Shape::cross);
        add("square.and.arrow.up", "document-save-as", QStyle::SP_DialogSaveButton, Shape::filledSquare);
        add("magnifyingglass", "edit-find", none, Shape::magnifier);
        add("magnifyingglass.circle", "edit-find", none, Shape::magnifier);
        add("line.3.horizontal.decrease.circle", "view-sort-descending", none, Shape::lines);
        add("gear", "preferences-system", none, Shape::outlinedCircle);
        add("gauge.low", "utilities-system-monitor", none, Shape::pie);
        // States and messages.
        add("circle.fill", "", none, Shape::filledCircle);
        add("circle.slash", "action-unavailable", none, Shape::outlinedCircle);
        add("checkmark.circle", "emblem-default", QStyle::SP_DialogApplyButton, Shape::outlinedCircle);
        add("exclamationmark.triangle", "dialog-warning", QStyle::SP_MessageBoxWarning, Shape::outlinedCircle);
        add("exclamationmark.triangle.fill", "dialog-warning", QStyle::SP_MessageBoxWarning, Shape::outlinedCircle);
        add("exclamationmark.circle", "dialog-error", QStyle::SP_MessageBoxCritical, Shape::outlinedCircle);
        add("info.circle", "dialog-information", QStyle::SP_MessageBoxInformation, Shape::outlinedCircle);
        add("questionmark.circle", "help-browser", QStyle::SP_MessageBoxQuestion, Shape::outlinedCircle);
        // The locks and keys share one drawing; "lock" and "lock.open" differ in their theme names
        // alone.
        add("lock", "changes-prevent", none, Shape::lock);
        add("lock.fill", "changes-prevent", none, Shape::lock);
        add("lock.open", "changes-allow", none, Shape::lock);
        add("key", "dialog-password", none, Shape::lock);
        add("key.horizontal", "dialog-password", none, Shape::lock);
        add("bolt", "system-run", none, Shape::play);
        add("bolt.slash", "process-stop", none, Shape::cross);
        add("speaker.slash", "audio-volume-muted", QStyle::SP_MediaVolumeMuted, Shape::cross);
        add("chart.pie", "x-office-presentation", none, Shape::pie);
        add("megaphone.fill", "mail-send", none, Shape::play);
        add("hand.raised", "security-high", none, Shape::outlinedCircle);
        add("info.windshield", "dialog-information", QStyle::SP_MessageBoxInformation, Shape::outlinedCircle);
        // With neither a theme nor a style icon, this row comes to its drawing under any theme, as
        // "circle.fill" and "chevron.compact.right" do.
        add("square.dashed", "", none, Shape::filledSquare);
        return t;
    }();
    return table;
}

// The QIcon takes ownership of the engine, so nobody else may delete it. Each call makes an engine
// of its own.
QIcon paintedIcon(Shape shape)
{
    return QIcon(new PaintedSymbolIconEngine(shape));
}

} // namespace

// Returns at the first step that yields a picture. For "trash" that is the theme's "user-trash",
// else the style's SP_TrashIcon, else the cross; "plus" has no style icon and goes from "list-add"
// directly to the painted plus.
QIcon SymbolIcon::icon(const QString &name)
{
    const auto &table = mappings();
    const auto found = table.constFind(name);
    if (found == table.constEnd()) {
        qCDebug(widgetsLog) << "No picture for the symbol" << name;
        return paintedIcon(Shape::outlinedCircle);
    }
    const SymbolMapping &mapping = found.value();
    // The theme is asked whether it has the icon before the icon is fetched, because fromTheme()
    // returns an icon object even for a name the theme lacks, and returning that would end the
    // search without a picture.
    if (!mapping.themeName.isEmpty() && QIcon::hasThemeIcon(mapping.themeName))
        return QIcon::fromTheme(mapping.themeName);
    // Style icons need a widget application.
    if (mapping.standard && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // The cast above yields null for a plain QGuiApplication or with no application object at
        // all, so the style is asked for only when there is one.
        const QIcon standard = QApplication::style()->standardIcon(*mapping.standard);
        // A style need not supply each standard icon; a null one lets the search go on to the
        // drawing.
        if (!standard.isNull())
            return standard;
    }
    return paintedIcon(mapping.shape);
}

// The keys come out of the hash in an unspecified order that can differ between runs, so they are
// sorted to give callers a stable list.
QStringList SymbolIcon::knownNames()
{
    QStringList names = mappings().keys();
    names.sort();
    return names;
}

// For an unknown name value() returns a default-made row with an empty theme name, so callers
// can't tell it from a row without one. The answer is the table's entry, whether or not the
// current theme has that icon.
QString SymbolIcon::themeIconName(const QString &name)
{
    return mappings().value(name).themeName;
}
