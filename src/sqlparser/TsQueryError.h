#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>

// Why a query source did not compile: tree-sitter's error kind and the byte
// offset in the source where it found the fault.
struct TsQueryError {
    TSQueryError kind = TSQueryErrorNone;
    std::uint32_t offset = 0;

    // A short English description for logs, e.g. "unknown node type at offset 12".
    [[nodiscard]] std::string describe() const;
};
