/*
 * Shows a URL's path as a centred row of names with chevrons between them, and copies the path
 * when clicked. setUrl() splits the path into elements and rebuilds the row from them; a palette
 * or style change rebuilds it from the stored elements. The row and the "copied" message are two
 * layers of one stacked layout: a click brings the message forward and a timer brings the row
 * back.
 */
#include "FilePathView.h"

#include "SymbolIcon.h"
#include "WidgetSymbol.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QTimer>

FilePathView::FilePathView(const QUrl &url, QWidget *parent)
    : QWidget(parent), m_layers(new QStackedLayout), m_pathRow(new QWidget), m_pathLayout(new QHBoxLayout(m_pathRow)),
      m_message(new QLabel(tr("Path copied to clipboard")))
{
    setCursor(Qt::PointingHandCursor);
    m_pathRow->setObjectName(QStringLiteral("file-path-row"));
    m_pathRow->setToolTip(tr("Click to copy the path to the clipboard"));
    m_pathLayout->setContentsMargins(0, 0, 0, 0);
    m_pathLayout->setSpacing(2);
    m_message->setObjectName(QStringLiteral("file-path-message"));
    m_message->setAlignment(Qt::AlignCenter);

    m_layers->setContentsMargins(0, 0, 0, 0);
    // The first widget added becomes the current one, so the path shows at the start.
    m_layers->addWidget(m_pathRow);
    m_layers->addWidget(m_message);
    setLayout(m_layers);
    setUrl(url);
}

void FilePathView::setUrl(const QUrl &url)
{
    m_url = url;
    m_path = pathElements(url);
    rebuildPathRow();
}

QList<FilePathView::PathElement> FilePathView::pathElements(const QUrl &url)
{
    // The root stands in for a path without names. "/srv/data/app.db" gives srv, data and app.db
    // with the root dropped, while "/" alone gives one element that is both first and last.
    QStringList components{QStringLiteral("/")};
    components.append(url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts));
    if (components.size() > 1)
        components.removeFirst();
    QList<PathElement> elements;
    for (qsizetype i = 0; i < components.size(); ++i)
        elements.append(PathElement{components.at(i), i == components.size() - 1, i == 0});
    return elements;
}

QString FilePathView::copiedText(const QUrl &url)
{
    // Other programs take a file-system path, never an escaped one.
    return url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
}

void FilePathView::copyPath()
{
    QGuiApplication::clipboard()->setText(copiedText(m_url));
    m_layers->setCurrentWidget(m_message);
    // With the view as its context, the timer does nothing if the view is gone by then.
    QTimer::singleShot(m_messageDuration, this, &FilePathView::showPath);
}

bool FilePathView::isShowingMessage() const
{
    return m_layers->currentWidget() == m_message;
}

void FilePathView::mousePressEvent(QMouseEvent *event)
{
    // Taken here so that the release comes here too, over the labels as well.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void FilePathView::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the view cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        copyPath();
}

void FilePathView::changeEvent(QEvent *event)
{
    // The chevrons are pictures in the palette's colours of the moment.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        rebuildPathRow();
    QWidget::changeEvent(event);
}

void FilePathView::rebuildPathRow()
{
    // Taking an item out of a layout leaves its widget alive, so both are deleted. The stretches
    // have no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_pathLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int chevronSide = fontMetrics().height();
    // Drawn once per rebuild, as tall as the text and at the screen's pixel ratio so that it stays
    // sharp, and shared by the separators.
    const QPixmap chevron =
        symbolIcon(WidgetSymbol::pathSeparator).pixmap(QSize(chevronSide, chevronSide), devicePixelRatioF());
    m_pathLayout->addStretch();
    for (const PathElement &element : m_path) {
        // The chevron goes before every element but the first, so three names get two.
        if (!element.isFirst) {
            auto *separator = new QLabel;
            separator->setObjectName(QStringLiteral("file-path-chevron"));
            separator->setPixmap(chevron);
            m_pathLayout->addWidget(separator);
        }
        auto *component = new QLabel(element.id);
        component->setObjectName(QStringLiteral("file-path-component"));
        // Without this, a folder name that looks like markup would be rendered instead of shown as
        // it is.
        component->setTextFormat(Qt::PlainText);
        m_pathLayout->addWidget(component);
    }
    m_pathLayout->addStretch();
}

void FilePathView::showPath()
{
    m_layers->setCurrentWidget(m_pathRow);
}
