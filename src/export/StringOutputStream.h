#pragma once

#include "TextOutputStream.h"

#include <QString>

// A stream into a string in memory, for text bound for the clipboard.
class StringOutputStream final : public TextOutputStream
{
public:
    void write(QStringView text) override { m_text.append(text); }
    void writeUtf8(std::string_view utf8) override;

    [[nodiscard]] const QString &text() const noexcept { return m_text; }
    [[nodiscard]] QString takeText() { return std::move(m_text); }

private:
    QString m_text;
};
