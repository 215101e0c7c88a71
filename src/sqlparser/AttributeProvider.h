#pragma once

#include "SyntaxType.h"
#include "TextAttributes.h"

#include <functional>
#include <string>

// Produces the text of a captured range on demand.
using CaptureTextFunction = std::function<std::u16string()>;

// Supplied by the highlighter's creator: the attributes to set on a range the
// highlight query captured as `type`. The provider calls `captureText` only
// when it needs the captured text; the highlighter reads the text only then.
using AttributeProvider = std::function<TextAttributes(SyntaxType type, const CaptureTextFunction &captureText)>;
