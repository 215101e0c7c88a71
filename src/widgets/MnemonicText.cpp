/*
 * Doubles each ampersand: "R&D" becomes "R&&D"; empty text stays empty.
 */
#include "MnemonicText.h"

QString mnemonicEscaped(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}
