#include "ResultMeta.h"

#include "ResultCellView.h"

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
}
