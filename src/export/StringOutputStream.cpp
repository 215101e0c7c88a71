/*
 * Decodes UTF-8 pieces to UTF-16 before appending them to the text in memory.
 */
#include "StringOutputStream.h"

void StringOutputStream::writeUtf8(std::string_view utf8)
{
    m_text.append(decodeUtf8(utf8));
}
