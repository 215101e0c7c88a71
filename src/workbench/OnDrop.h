#pragma once

#include <QList>
#include <QUrl>

class QMimeData;

// What the database list makes of a drag: it accepts one that carries at
// least one file named like a SQLite database, and takes from a drop every
// local file that is no folder, in the drop's order (the add form reports
// the files that are no database). Any thread.
class OnDrop
{
public:
    [[nodiscard]] static bool validateDrop(const QMimeData &data);
    [[nodiscard]] static QList<QUrl> loadFileURLs(const QMimeData &data);
};
