/*
 * Makes a sunken line, owned by the parent if one is given.
 */
#include "Divider.h"

QFrame *divider(QFrame::Shape shape, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
