#pragma once

#include <QString>

#include <string>
#include <string_view>

// `quote` + `name` with every `quote` doubled + `quote`. Never fails. Every
// identifier that goes into SQL passes through here, with "\"".
[[nodiscard]] QString quoteIdentifier(const QString &quote, const QString &name);
[[nodiscard]] std::string quoteIdentifier(std::string_view quote, std::string_view name);
// Plain C strings take the UTF-8 form.
[[nodiscard]] inline std::string quoteIdentifier(const char *quote, const char *name)
{
    return quoteIdentifier(std::string_view(quote), std::string_view(name));
}
