#pragma once

#include "MimeType.h"

#include <vector>

// The 61 signature records in the order detection tries them: the first
// that accepts wins. Built once on first use (thread-safe), never changed.
[[nodiscard]] const std::vector<MimeType> &mimeSignatureTable();
