#pragma once

#include <QString>

class QPushButton;
class QWidget;

// Lays out a sheet that shows one stored statement: `sqlView` (given the
// stretch) above the centred `close` button, or, when `sqlView` is null, a
// notice saying `missingNotice` in its place. The notice is named
// "<name>-missing" and the button "<name>-close"; the sheet connects the
// button. GUI thread.
void layOutDDLSheet(QWidget *sheet, QWidget *sqlView, const QString &missingNotice, const QString &name,
                    QPushButton *close);
