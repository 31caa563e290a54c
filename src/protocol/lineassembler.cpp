#include "protocol/lineassembler.h"

#include <cstring>

namespace {
constexpr char kDataMarker[] = "BIN:";
constexpr char kCountKey[] = "SIZE:";

// The count after "SIZE:" in header; -1 when there is none or it is no
// hexadecimal number.
qint64 countIn(const QByteArray &header)
{
    bool found = false;
    const qint64 count = LineAssembler::hexField(header, kCountKey, header.size(), &found);
    return found ? count : -1;
}
// Index of the first LF in bytes, -1 when there is none; the C library's
// search, which looks at many bytes per step.
int lineEnd(const QByteArray &bytes)
{
    const void *lf = std::memchr(bytes.constData(), '\n', size_t(bytes.size()));
    return lf ? int(static_cast<const char *>(lf) - bytes.constData()) : -1;
}
} // namespace

qint64 LineAssembler::hexField(const QByteArray &bytes, const char *key, int end, bool *found)
{
    *found = false;
    const int at = bytes.indexOf(key);
    if (at < 0 || at >= end)
        return 0;
    const int start = at + int(qstrlen(key));
    int stop = bytes.indexOf(' ', start);
    if (stop < 0 || stop > end)
        stop = end;
    bool ok = false;
    const qint64 value = bytes.mid(start, stop - start).trimmed().toLongLong(&ok, 16);
    *found = ok;
    return ok ? value : 0;
}

void LineAssembler::clear()
{
    m_buffer.clear();
}

QByteArray LineAssembler::takePending()
{
    QByteArray out;
    out.swap(m_buffer);
    return out;
}

void LineAssembler::setChunkTag(const QByteArray &tag, int maxCount)
{
    m_chunkTag = tag;
    m_maxCount = maxCount;
}

LineAssembler::Piece LineAssembler::next()
{
    Piece piece;
    const int lf = lineEnd(m_buffer);
    if (!m_chunkTag.isEmpty()) {
        const int marker = m_buffer.indexOf(kDataMarker);
        if (marker >= 0 && (lf < 0 || marker < lf)) {
            const QByteArray header = m_buffer.left(marker);
            const qint64 count = countIn(header);
            if (header.contains(m_chunkTag) && count >= 0 && count <= m_maxCount) {
                const int dataStart = marker + int(sizeof(kDataMarker) - 1);
                const int dataEnd = dataStart + int(count);
                if (m_buffer.size() <= dataEnd)
                    return piece; // the raw bytes or the line end are still to come
                int end = -1; // index of the line end's LF
                if (m_buffer.at(dataEnd) == '\n')
                    end = dataEnd;
                else if (m_buffer.at(dataEnd) == '\r' && m_buffer.size() == dataEnd + 1)
                    return piece;
                else if (m_buffer.at(dataEnd) == '\r' && m_buffer.at(dataEnd + 1) == '\n')
                    end = dataEnd + 1;
                if (end >= 0) {
                    piece.kind = Kind::Chunk;
                    piece.bytes = m_buffer.left(dataEnd);
                    piece.dataStart = dataStart;
                    piece.dataSize = int(count);
                    m_buffer.remove(0, end + 1);
                    return piece;
                }
                // The count does not match the bytes sent: the rest of that
                // line goes with the chunk, so framing resumes after it.
                const int rest = m_buffer.indexOf('\n', dataEnd);
                if (rest < 0)
                    return piece;
                piece.kind = Kind::BadChunk;
                piece.bytes = m_buffer.left(rest);
                piece.dataStart = dataStart;
                piece.dataSize = int(count);
                m_buffer.remove(0, rest + 1);
                return piece;
            }
        }
    }
    if (lf < 0)
        return piece;
    piece.kind = Kind::Line;
    piece.bytes = m_buffer.left(lf > 0 && m_buffer.at(lf - 1) == '\r' ? lf - 1 : lf);
    m_buffer.remove(0, lf + 1);
    return piece;
}
