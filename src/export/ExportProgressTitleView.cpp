/*
 * Stacks a larger label over a smaller one and fills both through setResult, with the wording
 * taken from ExportTexts.
 */
#include "ExportProgressTitleView.h"

#include "ExportTexts.h"

#include <QLabel>
#include <QVBoxLayout>

ExportProgressTitleView::ExportProgressTitleView(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("export-title"));
    QFont titleFont = m_title->font();
    // Scaled from the label's own font, so the title follows the user's font size: 10 pt becomes
    // 14 pt here, and 9 pt for the size line.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_title->setFont(titleFont);
    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("export-result-size"));
    QFont sizeFont = m_size->font();
    sizeFont.setPointSizeF(sizeFont.pointSizeF() * 0.9);
    m_size->setFont(sizeFont);
    column->addWidget(m_title);
    column->addWidget(m_size);
    // Gives both labels a text before the first real result is set.
    setResult(0, 0);
}

void ExportProgressTitleView::setResult(std::int64_t rowCount, std::int64_t resultSetMemorySize)
{
    m_title->setText(ExportTexts::exportTitle(rowCount));
    m_size->setText(ExportTexts::resultSetSize(resultSetMemorySize));
}
