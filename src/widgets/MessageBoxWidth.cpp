#include "MessageBoxWidth.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

void MessageBoxWidth::fitTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // The window manager's title font is not known here; the application's
    // bold font is a close and slightly generous stand-in. The decorations
    // (buttons, borders) take about 120 pixels of the title bar.
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int title = metrics.horizontalAdvance(box.windowTitle()) + 120;
    const int text = box.textFormat() == Qt::PlainText ? metrics.horizontalAdvance(box.text()) + 100 : 0;
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int limit = screen ? screen->availableGeometry().width() / 3 : 640;
    const int width = std::clamp(std::max(title, text), minimumWidth, std::max(minimumWidth, limit));
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
