/*
 * Stacks the cell's text view over a label and a copy button, which exist only for a truncated
 * text. The text view decides when it is built whether it is cut, and the label's counts and the
 * copied text are read back from it.
 */
#include "ResultMeta.h"

#include "ResultCellView.h"
#include "ResultsTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int padding = 4;

} // namespace

ResultMeta::ResultMeta(const QString &cellContent, QWidget *parent)
    : QWidget(parent), m_cell(new ResultCellView(cellContent, this))
{
    setObjectName(QStringLiteral("inspector-result-meta"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(m_cell, 1);
    if (!m_cell->isTruncated())
        return;
    // characterCount() includes the document's closing paragraph separator, so one is taken off:
    // 10,000 characters on show count as 10,001.
    m_shownPart = new QLabel(ResultsTexts::cellShownPart(m_cell->document()->characterCount() - 1,
                                                         m_cell->cellContent().size()),
                             this);
    m_shownPart->setObjectName(QStringLiteral("inspector-shown-part"));
    m_shownPart->setWordWrap(true);
    m_copyWhole = new QPushButton(ResultsTexts::copyWholeValue, this);
    m_copyWhole->setObjectName(QStringLiteral("inspector-copy-whole-value-btn"));
    connect(m_copyWhole, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_cell->cellContent()); });
    layout->addWidget(m_shownPart);
    layout->addWidget(m_copyWhole, 0, Qt::AlignLeft);
}
