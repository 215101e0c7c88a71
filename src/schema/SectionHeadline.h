#pragma once

#include <QWidget>

// A small headline: a symbol and a title shown verbatim, in the secondary
// text colour. GUI thread.
class SectionHeadline : public QWidget
{
    Q_OBJECT

public:
    SectionHeadline(const QString &title, const QString &systemImage, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
};
