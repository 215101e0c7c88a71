#pragma once

#include <string>

class TextOutputStream;

// The writers' output on its way to a stream: rows are appended as UTF-8
// and handed on in pieces of about 64 KiB, so memory stays at one piece
// whatever the row count. Throws ExportError on the stream's first write
// failure.
class ExportBuffer
{
public:
    explicit ExportBuffer(TextOutputStream &stream);

    [[nodiscard]] std::string &text() noexcept { return m_text; }
    // Call after each whole row: hands the piece on once it is full.
    void rowDone();
    // Hands on the rest and flushes the stream.
    void finish();

private:
    void handOn();

    TextOutputStream &m_stream;
    std::string m_text;
};
