/*
 * Builds the sheet's vertical layout from a statement view or a placeholder and a centred button;
 * the widgets added become children of the sheet.
 */
#include "DDLSheetLayout.h"

#include "widgets/PlaceholderView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void layOutDDLSheet(QWidget *sheet, QWidget *sqlView, const QString &missingNotice, const QString &name,
                    QPushButton *close)
{
    auto *layout = new QVBoxLayout(sheet);
    if (sqlView) {
        layout->addWidget(sqlView, 1);
    } else {
        auto *placeholder = new PlaceholderView(QStringLiteral("exclamationmark.triangle"), missingNotice,
                                                std::nullopt, 32, PlaceholderView::titleMaxWidth);
        placeholder->setObjectName(name + QStringLiteral("-missing"));
        layout->addWidget(placeholder, 1);
    }
    close->setObjectName(name + QStringLiteral("-close"));
    // Keeps Return from pressing this button by default inside a dialog.
    close->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 20);
    // Equal stretches on both sides keep the button centred at any width.
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}
