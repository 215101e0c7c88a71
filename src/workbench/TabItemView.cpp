/*
 * Shows one editor item as a tab and turns pointer events into requests. Selecting and closing are
 * just signalled; the owner acts on them and calls back through setSelected(). A rename is written
 * to the shared item and then signalled, while the item's own labelChanged brings outside renames
 * into the label. A left press is remembered in m_pressedAt and ends either as a drag, once the
 * pointer has moved far enough, or as a selection on release, never as both. Saving goes from the
 * context menu through a non-blocking file panel to saveSQL() and ends in an alert.
 */
#include "TabItemView.h"

#include "TabDragFolder.h"
#include "WorkbenchTexts.h"
#include "project/AppInfo.h"
#include "project/Database.h"
#include "project/FileFormatError.h"
#include "project/Message.h"
#include "project/PlainTextFileDocument.h"
#include "project/SQLEditorContent.h"
#include "project/TextHelpers.h"
#include "widgets/InlineEditableLabel.h"
#include "widgets/SymbolIcon.h"
#include "project/LastUsedFolder.h"
#include "widgets/MessageBoxWidth.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

const QString selectedSymbol = QStringLiteral("doc.text.fill");
const QString unselectedSymbol = QStringLiteral("doc.text");

} // namespace

// The label text is read through m_item because the item parameter is already moved from. This
// relies on m_item being declared before m_label in the class.
TabItemView::TabItemView(std::shared_ptr<SQLEditorContent> item, std::weak_ptr<Database> database, QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_database(std::move(database))
    , m_close(new QToolButton)
    , m_label(new InlineEditableLabel(m_item->label(), unselectedSymbol))
{
    setObjectName(WorkbenchObjectNames::tabItem);
    setMaximumWidth(maximumTabWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_close->setObjectName(WorkbenchObjectNames::tabClose);
    m_close->setIcon(symbolIcon(QStringLiteral("xmark")));
    m_close->setIconSize(QSize(10, 10));
    m_close->setAutoRaise(true);
    QSizePolicy keepPlace = m_close->sizePolicy();
    // The hidden button keeps its room, so the label does not jump sideways when the pointer
    // enters.
    keepPlace.setRetainSizeWhenHidden(true);
    m_close->setSizePolicy(keepPlace);
    m_close->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 6, 0);
    layout->setSpacing(0);
    layout->addWidget(m_close);
    layout->addStretch(1);
    layout->addWidget(m_label);
    layout->addStretch(1);

    connect(m_close, &QToolButton::clicked, this, &TabItemView::closeRequested);
    connect(m_label, &InlineEditableLabel::labelChanged, this, [this](const QString &label) {
        // A label equal to the item's is no rename, for instance one echoed back by the
        // labelChanged handler below. Without this check it would be announced as an edit.
        if (label == m_item->label())
            return;
        m_item->setLabel(label);
        emit renamed();
    });
    connect(m_item.get(), &SQLEditorContent::labelChanged, this, [this] {
        m_label->setLabel(m_item->label());
    });
}

TabItemView::~TabItemView() = default;

void TabItemView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    showSymbol();
    update();
}

void TabItemView::setHighlightColor(const QColor &color)
{
    m_highlight = color;
    update();
}

QString TabItemView::symbolName() const
{
    return m_selected ? selectedSymbol : unselectedSymbol;
}

bool TabItemView::isCloseButtonShown() const
{
    return !m_close->isHidden();
}

void TabItemView::showSymbol()
{
    // The label keeps its text and its editing state; only its symbol turns.
    if (auto *icon = m_label->findChild<QLabel *>(QStringLiteral("inline-editable-label-icon"))) {
        // The icon is a square as high as a line of text, and the device pixel ratio keeps it
        // sharp on scaled screens.
        const int side = icon->fontMetrics().height();
        icon->setPixmap(symbolIcon(symbolName()).pixmap(QSize(side, side), devicePixelRatioF()));
    }
}

std::unique_ptr<QMimeData> TabItemView::dragData(const QString &directory) const
{
    QUrl file;
    try {
        file = m_item->writeTemporaryFile(directory);
    } catch (const FileFormatError &) {
        // Just a FileFormatError is turned into "nothing to drag"; other exceptions pass on to the
        // caller.
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setUrls({file});
    return data;
}

std::unique_ptr<QMimeData> TabItemView::dragData() const
{
    const QString folder = TabDragFolder::shared().path();
    return folder.isEmpty() ? nullptr : dragData(folder);
}

QString TabItemView::defaultFileName(const QString &applicationName, const QString &databaseName)
{
    // For the application "App" and the slug "shop" the name begins "App-shop-"; without a slug it
    // begins "App-".
    QString name = applicationName + QLatin1Char('-');
    if (const auto slug = slugified(databaseName))
        name += *slug + QLatin1Char('-');
    return name + WorkbenchTexts::defaultFileNameEnd;
}

QFileDialog *TabItemView::savePanel() const
{
    return m_savePanel;
}

QMessageBox *TabItemView::saveAlert() const
{
    return m_saveAlert;
}

void TabItemView::saveSQLAs()
{
    // One panel at a time: WA_DeleteOnClose deletes the panel after it closes, which clears the
    // QPointer and lets the next call through.
    if (m_savePanel)
        return;
    const auto database = m_database.lock();
    const QString databaseName = database ? database->databaseContext()->name() : QString();
    auto *panel = new QFileDialog(window(), WorkbenchTexts::saveSQLAs);
    panel->setObjectName(WorkbenchObjectNames::saveSQLPanel);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilters({tr("SQL files (*.sql)"), tr("All files (*)")});
    panel->setDefaultSuffix(QStringLiteral("sql"));
    panel->setDirectory(LastUsedFolder::folder(QStringLiteral("sql")));
    panel->selectFile(defaultFileName(AppInfo::main().applicationName(), databaseName));
    // The two handlers of fileSelected run in the order they are connected, so the folder is
    // remembered even when the write that follows fails.
    connect(panel, &QFileDialog::fileSelected, this, [](const QString &path) {
        LastUsedFolder::remember(QStringLiteral("sql"), path);
    });
    connect(panel, &QFileDialog::fileSelected, this, &TabItemView::saveSQL);
    m_savePanel = panel;
    panel->open();
}

void TabItemView::saveSQL(const QString &path)
{
    const PlainTextFileDocument document{m_item->sql()};
    // A value from write() means failure. On success the path is shown percent-encoded, so
    // "/tmp/my file.sql" reads "/tmp/my%20file.sql".
    if (const auto failure = document.write(path))
        showMessage(Message(*failure, Message::MessageType::error));
    else
        showMessage(Message(WorkbenchTexts::fileSavedTo + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded)));
}

void TabItemView::showMessage(const Message &message)
{
    // The new outcome replaces an alert still open from an earlier save; with none open this
    // deletes null, which does nothing.
    delete m_saveAlert;
    auto *alert = new QMessageBox(message.type == Message::MessageType::error ? QMessageBox::Warning
                                                                              : QMessageBox::Information,
                                  WorkbenchTexts::saveAsSQLTitle, message.content, QMessageBox::NoButton, window());
    alert->setObjectName(WorkbenchObjectNames::saveSQLAlert);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setTextFormat(Qt::PlainText);
    alert->setDefaultButton(alert->addButton(WorkbenchTexts::okButton, QMessageBox::AcceptRole));
    m_saveAlert = alert;
    MessageBoxWidth::fitTitle(*alert);
    alert->open();
}

void TabItemView::paintEvent(QPaintEvent *)
{
    if (!m_selected || m_highlight.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_highlight);
}

void TabItemView::setHover(bool hover)
{
    m_hover = hover;
    m_close->setVisible(hover);
}

void TabItemView::enterEvent(QEnterEvent *event)
{
    setHover(true);
    QWidget::enterEvent(event);
}

void TabItemView::leaveEvent(QEvent *event)
{
    setHover(false);
    QWidget::leaveEvent(event);
}

void TabItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void TabItemView::mouseMoveEvent(QMouseEvent *event)
{
    // With a start distance of 10, a move of 6 and 3 pixels (9 together) is still a click, while 6
    // and 4 (10) starts the drag.
    if (!m_pressedAt || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - *m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so that the release that ends it does not select the tab.
    // This holds too when no file could be written.
    m_pressedAt.reset();
    std::unique_ptr<QMimeData> data = dragData();
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->setPixmap(grab());
    drag->exec(Qt::CopyAction);
}

void TabItemView::mouseReleaseEvent(QMouseEvent *event)
{
    // Selecting waits for the release, so that dragging a tab out leaves the selection as it was.
    if (event->button() == Qt::LeftButton && m_pressedAt) {
        m_pressedAt.reset();
        emit selectRequested();
    }
    QWidget::mouseReleaseEvent(event);
}

std::unique_ptr<QMenu> TabItemView::createContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    // Menus do not show the tool tips of their actions by default.
    menu->setToolTipsVisible(true);
    QAction *save = menu->addAction(WorkbenchTexts::saveSQLAs);
    save->setToolTip(WorkbenchTexts::saveSQLAsToolTip);
    connect(save, &QAction::triggered, this, &TabItemView::saveSQLAs);
    return menu;
}

void TabItemView::contextMenuEvent(QContextMenuEvent *event)
{
    // The temporary menu lives until exec() returns. The save panel is parented to the window, so
    // it outlives the menu.
    createContextMenu()->exec(event->globalPos());
}
