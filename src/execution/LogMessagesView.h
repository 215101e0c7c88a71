#pragma once

#include "widgets/BoundTextView.h"

#include <QRegularExpression>

// A block of message text, read-only and selectable, in the editor's font
// and colours, wrapped at the view's width, with every "SQLite error"
// followed by a number in red (line by line as the lines are laid out, so
// only shown lines are searched). GUI thread.
class LogMessagesView : public BoundTextView
{
    Q_OBJECT

public:
    explicit LogMessagesView(const QString &message = QString(), QWidget *parent = nullptr);

    void setMessage(const QString &message);
    [[nodiscard]] QString message() const { return text(); }

    // "SQLite error \d+", case-sensitive; built on first use, then shared.
    [[nodiscard]] static const QRegularExpression &errorPattern();
    // The red runs of one line; none for a line without an error number.
    [[nodiscard]] static std::optional<QList<QTextLayout::FormatRange>> errorFormats(const QString &line);
};
