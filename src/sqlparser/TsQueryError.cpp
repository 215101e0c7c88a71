/*
 * Turns a query error into one line of text, the kind's description followed by the byte offset.
 */
#include "TsQueryError.h"

std::string TsQueryError::describe() const
{
    // Stays in place when kind matches no case below. The offset is appended for "no error" too.
    const char *what = "error";
    switch (kind) {
    case TSQueryErrorNone:
        what = "no error";
        break;
    case TSQueryErrorSyntax:
        what = "syntax error";
        break;
    case TSQueryErrorNodeType:
        what = "unknown node type";
        break;
    case TSQueryErrorField:
        what = "unknown field";
        break;
    case TSQueryErrorCapture:
        what = "unknown capture";
        break;
    case TSQueryErrorStructure:
        what = "impossible pattern";
        break;
    case TSQueryErrorLanguage:
        what = "unsupported language";
        break;
    }
    return std::string(what) + " at offset " + std::to_string(offset);
}
