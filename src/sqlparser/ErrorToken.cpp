/*
 * Joins the parts as they are, so quotes inside the token stay unescaped.
 */
#include "ErrorToken.h"

std::string ErrorToken::description() const
{
    return "'" + text + "' on line " + std::to_string(line);
}
