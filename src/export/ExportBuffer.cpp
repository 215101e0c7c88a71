/*
 * Gathers row text in one string and passes it on between rows, so a piece can exceed 64 KiB by
 * part of a row; finish must follow the last row, or the tail stays here.
 */
#include "ExportBuffer.h"

#include "ExportError.h"
#include "TextOutputStream.h"

namespace {

constexpr std::size_t pieceSize = 64 * 1024;

} // namespace

ExportBuffer::ExportBuffer(TextOutputStream &stream) : m_stream(stream)
{
    m_text.reserve(pieceSize + 4096);
}

void ExportBuffer::rowDone()
{
    if (m_text.size() >= pieceSize)
        handOn();
}

void ExportBuffer::finish()
{
    handOn();
    // Flushing can bring up an error that the check in handOn came too early to see.
    m_stream.flush();
    if (const auto error = m_stream.error())
        throw ExportError::writeFailed(*error);
}

void ExportBuffer::handOn()
{
    if (!m_text.empty())
        m_stream.writeUtf8(m_text);
    m_text.clear();
    if (const auto error = m_stream.error())
        throw ExportError::writeFailed(*error);
}
