#pragma once

#include <QWidget>

#include <cstdint>

class QLabel;

// What is being exported: "Export n Rows" (one row: "Export 1 Row") in a
// title font and "Result set size: …" below it. GUI thread.
class ExportProgressTitleView : public QWidget
{
    Q_OBJECT

public:
    explicit ExportProgressTitleView(QWidget *parent = nullptr);

    void setResult(std::int64_t rowCount, std::int64_t resultSetMemorySize);

private:
    QLabel *m_title;
    QLabel *m_size;
};
