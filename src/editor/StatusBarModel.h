#pragma once

#include <QObject>

#include <optional>

// The state behind the status bar under a workbench's editor: error and
// warning counts, the text's line count, the caret's line and column, whether
// the bar is expanded and whether the connection is in autocommit mode. Data
// only. Every setter announces its property on each call, also when the value
// does not change. GUI thread only.
class StatusBarModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] int errorCount() const noexcept { return m_errorCount; }
    void setErrorCount(int count);

    [[nodiscard]] int warningCount() const noexcept { return m_warningCount; }
    void setWarningCount(int count);

    // One for a new model, not zero.
    [[nodiscard]] int lines() const noexcept { return m_lines; }
    void setLines(int lines);

    [[nodiscard]] std::optional<int> currentLine() const noexcept { return m_currentLine; }
    void setCurrentLine(std::optional<int> line);

    [[nodiscard]] std::optional<int> currentCol() const noexcept { return m_currentCol; }
    void setCurrentCol(std::optional<int> column);

    [[nodiscard]] bool isExpanded() const noexcept { return m_isExpanded; }
    void setExpanded(bool expanded);

    [[nodiscard]] bool isAutocommitOn() const noexcept { return m_isAutocommitOn; }
    void setAutocommitOn(bool on);

signals:
    void errorCountChanged(int count);
    void warningCountChanged(int count);
    void linesChanged(int lines);
    void currentLineChanged(std::optional<int> line);
    void currentColChanged(std::optional<int> column);
    void isExpandedChanged(bool expanded);
    void isAutocommitOnChanged(bool on);

private:
    int m_errorCount = 0;
    int m_warningCount = 0;
    int m_lines = 1;
    std::optional<int> m_currentLine;
    std::optional<int> m_currentCol;
    bool m_isExpanded = false;
    bool m_isAutocommitOn = true;
};
