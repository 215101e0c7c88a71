/*
 * Each setter stores its value first and then emits the matching signal, so a directly connected
 * slot that calls the getter already reads the new value.
 */
#include "StatusBarModel.h"

void StatusBarModel::setErrorCount(int count)
{
    m_errorCount = count;
    emit errorCountChanged(count);
}

void StatusBarModel::setWarningCount(int count)
{
    m_warningCount = count;
    emit warningCountChanged(count);
}

void StatusBarModel::setLines(int lines)
{
    m_lines = lines;
    emit linesChanged(lines);
}

// An empty optional is stored and announced like a number, so slots must handle it.
void StatusBarModel::setCurrentLine(std::optional<int> line)
{
    m_currentLine = line;
    emit currentLineChanged(line);
}

void StatusBarModel::setCurrentCol(std::optional<int> column)
{
    m_currentCol = column;
    emit currentColChanged(column);
}

void StatusBarModel::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    emit isExpandedChanged(expanded);
}

void StatusBarModel::setAutocommitOn(bool on)
{
    m_isAutocommitOn = on;
    emit isAutocommitOnChanged(on);
}
