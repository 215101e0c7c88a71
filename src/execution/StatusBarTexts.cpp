/*
 * Composes the status bar's texts that contain numbers.
 */
#include "StatusBarTexts.h"

#include "project/FormatDuration.h"

namespace StatusBarTexts {

QString took(std::chrono::nanoseconds duration)
{
    return QStringLiteral("Took: ") + formatDuration(duration);
}

QString position(int lines, std::optional<int> line, std::optional<int> column)
{
    QString text = QStringLiteral("Lines: ") + QString::number(lines);
    // Gives "Lines: 10 Line: 3 Col: 7", for example; a column without a line is left out.
    if (line)
        text += QStringLiteral(" Line: ") + QString::number(*line) + QStringLiteral(" Col: ") +
                QString::number(column.value_or(-1));
    return text;
}

} // namespace StatusBarTexts
