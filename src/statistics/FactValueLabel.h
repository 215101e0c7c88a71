#pragma once

#include "widgets/ElidedLabel.h"

// A fact's value on one line in the monospaced body font, cut in the middle
// with an ellipsis when it does not fit; the whole value is its tooltip,
// followed by the row's own help text when it has one. GUI thread.
class FactValueLabel : public ElidedLabel
{
    Q_OBJECT

public:
    explicit FactValueLabel(const QString &text, const QString &help = {}, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
};
