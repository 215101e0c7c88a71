#pragma once

#include <QString>

// One line of a facts form: a labelled value (with an optional further
// tooltip), a divider or a block title.
struct FactRow
{
    enum class Kind { value, divider, title };

    Kind kind = Kind::value;
    QString label;
    QString value;
    QString help;

    [[nodiscard]] static FactRow row(QString label, QString value, QString help = {})
    {
        return {Kind::value, std::move(label), std::move(value), std::move(help)};
    }
    [[nodiscard]] static FactRow divider() { return {Kind::divider, {}, {}, {}}; }
    [[nodiscard]] static FactRow title(QString text) { return {Kind::title, std::move(text), {}, {}}; }

    friend bool operator==(const FactRow &, const FactRow &) = default;
};
