#pragma once

#include <QFrame>

class QWidget;

// The sunken line that separates two parts of a view: across the view
// (HLine) or upright between neighbours (VLine). GUI thread.
[[nodiscard]] QFrame *divider(QFrame::Shape shape = QFrame::HLine, QWidget *parent = nullptr);
