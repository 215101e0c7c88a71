/*
 * Builds a parentless top-level window whose only content is a centred label naming the table, and
 * shows it in the middle of the primary screen. Closing the window frees it, so the pointer that
 * open returns is valid only until then.
 */
#include "SchemaWindowStandIn.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

SchemaWindowStandIn::SchemaWindowStandIn(std::shared_ptr<DatabaseMetadataService> metadata, const QString &table)
    : QWidget(nullptr, Qt::Window)
    , m_metadata(std::move(metadata))
{
    setObjectName(QStringLiteral("window.table.schema"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(table);
    setAccessibleName(table);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("The schema of “%1”").arg(table));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    resize(defaultWidth, defaultHeight);
}

SchemaWindowStandIn *SchemaWindowStandIn::open(std::shared_ptr<DatabaseMetadataService> metadata, const QString &table)
{
    auto *window = new SchemaWindowStandIn(std::move(metadata), table);
    // Moved before it is shown, so that it appears in place; without a primary screen the position
    // is left to the platform.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
