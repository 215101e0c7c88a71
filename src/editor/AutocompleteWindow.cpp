/*
 * Builds the completion popup's window from a table, a one-pixel line and a text strip stacked in
 * a layout, and paints the background and border behind them. The constructor does the whole setup
 * once, and the window owns the model and the widgets as its children. Content and selection come
 * from outside through the accessors; attachTo moves the finished window to another owner without
 * rebuilding it.
 */
#include "AutocompleteWindow.h"

#include "AutocompleteLabelDelegate.h"
#include "AutocompleteListModel.h"
#include "project/AppColor.h"
#include "project/EditorStyle.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared by the constructor and attachTo, because setParent replaces a widget's flags with those
// it is given.
constexpr Qt::WindowFlags popupFlags =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;

QFont boldEditorFont()
{
    QFont font = EditorStyle::font();
    font.setBold(true);
    return font;
}

} // namespace

AutocompleteWindow::AutocompleteWindow(QWidget *parent)
    : QWidget(parent, popupFlags)
    , m_model(new AutocompleteListModel(this))
    , m_tableView(new QTableView(this))
    , m_bottomView(new QLabel(this))
{
    setObjectName(QStringLiteral("autocomplete-window"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(420, 220);
    resize(420, 220);

    QTableView &table = *m_tableView;
    table.setObjectName(QStringLiteral("autocomplete-table-overlay"));
    table.setFocusPolicy(Qt::NoFocus);
    table.setFrameShape(QFrame::NoFrame);
    table.setShowGrid(false);
    table.setWordWrap(false);
    table.setTextElideMode(Qt::ElideRight);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table.setIconSize(QSize(16, 16));
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With fixed sections each row takes this height, so no row is measured by its content.
    table.verticalHeader()->setDefaultSectionSize(rowHeight);
    // Lifts the style's minimum width, which could otherwise override the narrow symbol column set
    // below.
    table.horizontalHeader()->setMinimumSectionSize(0);
    table.horizontalHeader()->setStretchLastSection(true);
    // Has to come before the column width, since the header has no sections until a model is set.
    // It also gives the table the selection model that the controller connects to.
    table.setModel(m_model);
    // The symbol column fits its 16-pixel picture; the text takes the rest.
    table.setColumnWidth(AutocompleteListModel::typeColumn, 24);
    table.setItemDelegateForColumn(AutocompleteListModel::labelColumn, new AutocompleteLabelDelegate(&table));
    // The list lies on the window's own background.
    QPalette colours = table.palette();
    // An item view fills its viewport with the Base colour, so Base takes the value of Window.
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    table.setPalette(colours);

    auto *separator = new QFrame(this);
    separator->setFixedHeight(1);
    // A frame without a shape draws nothing itself; filling its single row of pixels with the
    // palette's Window colour makes the line.
    separator->setAutoFillBackground(true);
    QPalette line = separator->palette();
    line.setColor(QPalette::Window, QColor(Qt::lightGray));
    separator->setPalette(line);

    QLabel &strip = *m_bottomView;
    strip.setObjectName(QStringLiteral("autocomplete-bottom-view"));
    strip.setTextFormat(Qt::PlainText);
    strip.setFont(boldEditorFont());
    strip.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    strip.setContentsMargins(10, 0, 10, 0);
    strip.setFixedHeight(22);
    QPalette brand = strip.palette();
    brand.setColor(QPalette::WindowText, AppColor::brand());
    strip.setPalette(brand);

    auto *layout = new QVBoxLayout(this);
    // Inside the one-pixel border; the list keeps a small inset of its own.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *listArea = new QVBoxLayout;
    listArea->setContentsMargins(3, 5, 3, 5);
    listArea->addWidget(m_tableView);
    // The stretch of 1 gives extra height to the list, while the line and the strip keep their
    // fixed heights.
    layout->addLayout(listArea, 1);
    layout->addSpacing(1);
    layout->addWidget(separator);
    layout->addSpacing(3);
    layout->addWidget(m_bottomView);
}

void AutocompleteWindow::attachTo(QWidget *parent)
{
    // Reparenting hides a widget, so an unchanged parent must leave the window alone.
    if (parentWidget() == parent)
        return;
    // setParent also resets the position, hence it is saved here and restored afterwards.
    const QPoint at = pos();
    setParent(parent, popupFlags);
    move(at);
}

void AutocompleteWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. At 420 by 220
    // the rectangle is therefore 419 by 219, which puts the right and bottom edges on the last
    // visible pixels.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
