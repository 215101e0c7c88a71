/*
 * Builds and styles the parts shared by the connection forms. Rows are returned without a parent,
 * and the layout they are added to takes them over. A submit button has to pass through
 * buttonRow() before setSubmitEnabled(), which relies on the opacity effect installed there.
 */
#include "DatabaseFormWidgets.h"

#include "ReturnEndsEdit.h"

#include "widgets/SymbolIcon.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace DatabaseFormWidgets {

QHBoxLayout *header(const QString &title, const QString &titleObjectName, QWidget *form)
{
    auto *titleLabel = new QLabel(title);
    titleLabel->setObjectName(titleObjectName);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleLabel->setFont(titleFont);
    auto *icon = new QLabel;
    // The form's pixel ratio gives a pixmap that is sharp at 32 logical pixels on dense screens.
    icon->setPixmap(symbolIcon(QStringLiteral("doc")).pixmap(QSize(32, 32), form->devicePixelRatioF()));
    auto *row = new QHBoxLayout;
    row->addWidget(titleLabel);
    row->addStretch(1);
    row->addWidget(icon);
    return row;
}

void setUpNameField(QLineEdit *name, int width)
{
    name->setObjectName(QStringLiteral("connection-name"));
    name->setPlaceholderText(QCoreApplication::translate("DatabaseForm", "Connection name"));
    name->setFixedWidth(width);
    // Return ends the edit and does nothing else: it neither submits the
    // form nor reaches a button the sheet made its default.
    name->installEventFilter(new ReturnEndsEdit(name));
}

void setUpErrorLabel(QLabel *error)
{
    error->setObjectName(QStringLiteral("form-error"));
    error->setWordWrap(true);
    // Error texts may hold angle brackets, which automatic detection could take for markup.
    error->setTextFormat(Qt::PlainText);
    error->setStyleSheet(QStringLiteral("color: palette(highlight);"));
}

QHBoxLayout *buttonRow(QPushButton *cancel, QPushButton *submit)
{
    cancel->setObjectName(QStringLiteral("form-cancel"));
    cancel->setAutoDefault(false);
    submit->setObjectName(QStringLiteral("form-submit"));
    // Not the default button: Return in a field must not submit the form.
    submit->setAutoDefault(false);
    // Starts fully prepared for setSubmitEnabled(), which changes the opacity of this effect
    // instead of making a new one.
    submit->setGraphicsEffect(new QGraphicsOpacityEffect(submit));
    auto *row = new QHBoxLayout;
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(submit);
    return row;
}

void setSubmitEnabled(QPushButton *submit, bool enabled)
{
    submit->setEnabled(enabled);
    // The cast is unchecked: the button must still carry the effect from buttonRow(), or this
    // dereferences a wrong or null pointer.
    static_cast<QGraphicsOpacityEffect *>(submit->graphicsEffect())->setOpacity(enabled ? 1.0 : 0.5);
}

} // namespace DatabaseFormWidgets
