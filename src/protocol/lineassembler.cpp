#include "protocol/lineassembler.h"

#include <cstring>

namespace {
constexpr char kDataMarker[] = "BIN:";
constexpr char kCountKey[] = "SIZE:";
constexpr char kPresetPath[] = "EXPORT/PRESET";
constexpr char kEndWord[] = "END";

// The count after "SIZE:" in header; -1 when there is none or it is no
// hexadecimal number.
qint64 countIn(const QByteArray &header)
{
    bool found = false;
    const qint64 count = LineAssembler::hexField(header, kCountKey, header.size(), &found);
    return found ? count : -1;
}
// Index of the first byte c in bytes[0, end), -1 when there is none; the C
// library's search, which looks at many bytes per step.
int indexOfByte(const QByteArray &bytes, char c, int end)
{
    const void *at = std::memchr(bytes.constData(), c, size_t(end));
    return at ? int(static_cast<const char *>(at) - bytes.constData()) : -1;
}
// Where the end reply of a transfer ends in head, right after its ":END";
// -1 when head holds none. Its kind is the word after the first colon that
// follows the first preset path, as for every transfer reply, and it holds
// the tag, not at its very start, before that word's end.
int endOfTransfer(const QByteArray &head, const QByteArray &tag)
{
    const int path = head.indexOf(kPresetPath);
    const int colon = path < 0 ? -1 : head.indexOf(':', path);
    if (colon < 0 || head.mid(colon + 1, int(sizeof(kEndWord) - 1)) != kEndWord)
        return -1;
    const int end = colon + int(sizeof(kEndWord));
    const int tagAt = head.indexOf(tag);
    return tagAt > 0 && tagAt + tag.size() <= end ? end : -1;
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
    m_endLineEnd = false;
    m_skipping = false;
}

void LineAssembler::setChunkTag(const QByteArray &tag, int maxCount)
{
    m_chunkTag = tag;
    m_maxCount = maxCount;
}

// The line under way is too long: it goes, up to its LF at lf, or up to the
// LF still to come.
LineAssembler::Piece LineAssembler::tooLong(int lf)
{
    Piece piece;
    piece.kind = Kind::TooLong;
    if (lf >= 0) {
        m_buffer.remove(0, lf + 1);
    } else {
        m_buffer.clear();
        m_skipping = true;
    }
    return piece;
}

LineAssembler::Piece LineAssembler::next()
{
    Piece piece;
    if (m_skipping) {
        const int lf = indexOfByte(m_buffer, '\n', m_buffer.size());
        if (lf < 0) {
            m_buffer.clear();
            return piece;
        }
        m_buffer.remove(0, lf + 1);
        m_skipping = false;
    }
    if (m_endLineEnd) {
        // The line end that may follow an end reply belongs to it.
        if (m_buffer.isEmpty() || m_buffer == "\r")
            return piece;
        if (m_buffer.startsWith("\r\n"))
            m_buffer.remove(0, 2);
        else if (m_buffer.at(0) == '\n')
            m_buffer.remove(0, 1);
        m_endLineEnd = false;
    }
    const int lf = indexOfByte(m_buffer, '\n', m_buffer.size());
    if (!m_chunkTag.isEmpty()) {
        // Everything below looks only at the line under way: the start of a
        // piece up to its line end.
        const int lineSize = lf < 0 ? m_buffer.size() : lf;
        const QByteArray line = QByteArray::fromRawData(m_buffer.constData(), lineSize);
        const int marker = line.indexOf(kDataMarker);
        qint64 count = -1;
        bool chunk = false;
        if (marker >= 0) {
            const QByteArray header = QByteArray::fromRawData(m_buffer.constData(), marker);
            count = countIn(header);
            chunk = header.contains(m_chunkTag) && count >= 0 && count <= m_maxCount;
        }
        // An end reply may come without a line end, with the next reply
        // right behind it: it ends after its ":END". It is read as a line, so
        // only its text before a NUL counts, and it ends a chunk header too.
        int headSize = chunk ? marker : lineSize;
        const int nul = indexOfByte(m_buffer, '\0', headSize);
        if (nul >= 0)
            headSize = nul;
        const int endAt
            = endOfTransfer(QByteArray::fromRawData(m_buffer.constData(), headSize), m_chunkTag);
        if (endAt > m_lineLimit)
            return tooLong(lf);
        if (endAt >= 0) {
            piece.kind = Kind::Line;
            piece.bytes = m_buffer.left(endAt);
            m_buffer.remove(0, endAt);
            m_endLineEnd = true;
            return piece;
        }
        if (chunk && marker > m_lineLimit)
            return tooLong(lf);
        if (chunk) {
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
            if (rest < 0) {
                // Whatever LF comes, a longer rest than this is too long.
                if (m_buffer.size() - dataEnd > m_lineLimit + 1)
                    return tooLong(-1);
                return piece;
            }
            const bool cr = rest > dataEnd && m_buffer.at(rest - 1) == '\r';
            if (rest - dataEnd - (cr ? 1 : 0) > m_lineLimit)
                return tooLong(rest);
            piece.kind = Kind::BadChunk;
            piece.bytes = m_buffer.left(rest);
            piece.dataStart = dataStart;
            piece.dataSize = int(count);
            m_buffer.remove(0, rest + 1);
            return piece;
        }
    }
    if (lf < 0) {
        // Too long once no line end, chunk marker or end reply still to
        // come could keep it within the limit (a marker may lie three bytes
        // back), so the verdict never depends on where a read ended.
        if (m_buffer.size() > m_lineLimit + 3)
            return tooLong(-1);
        return piece;
    }
    const int length = lf > 0 && m_buffer.at(lf - 1) == '\r' ? lf - 1 : lf;
    if (length > m_lineLimit)
        return tooLong(lf);
    piece.kind = Kind::Line;
    piece.bytes = m_buffer.left(length);
    m_buffer.remove(0, lf + 1);
    return piece;
}
