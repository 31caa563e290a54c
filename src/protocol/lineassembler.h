#pragma once

#include <QByteArray>

// Turns the bytes of a connection, as the transport happens to deliver them,
// into whole replies: text lines, each ended by LF (CR LF or a bare LF), and
// while a transfer is under way its data chunks, each a header with a count,
// that many raw bytes and a line end, and its end reply, which needs no line
// end. Bytes wait here, as bytes, until the piece they belong to is whole, so
// the outcome never depends on where the transport cut them.
class LineAssembler {
public:
    enum class Kind {
        None, // nothing whole yet
        Line, // a text line, without its line end
        Chunk, // a transfer chunk: header and raw bytes, without the line end
        BadChunk, // a chunk whose raw bytes are not followed by a line end
        TooLong // a line longer than the limit; it is dropped up to its line end
    };
    struct Piece {
        Kind kind = Kind::None;
        QByteArray bytes;
        int dataStart = 0; // chunks: where the raw bytes begin in `bytes`
        int dataSize = 0; // chunks: their count
    };

    // No line may be longer than lineLimit bytes, its line end not counted;
    // nor may a chunk's header, nor what follows a bad chunk's raw bytes.
    explicit LineAssembler(int lineLimit)
        : m_lineLimit(lineLimit)
    {
    }

    void append(const QByteArray &bytes) { m_buffer += bytes; }
    void clear();
    bool isEmpty() const { return m_buffer.isEmpty(); }
    int size() const { return m_buffer.size(); }

    // While a tag is set, a line whose text before its first "BIN:" holds the
    // tag and a "SIZE:" count (hexadecimal, 0 to maxCount) is a chunk: the
    // count of raw bytes after the "BIN:" belongs to it, line ends included.
    // A line that holds the tag and whose first "EXPORT/PRESET" path ends in
    // ":END" is the end reply: a line that ends right after that ":END",
    // with the CR LF that may follow it; what comes next is the next piece.
    // An empty tag ends chunk framing.
    void setChunkTag(const QByteArray &tag, int maxCount);

    // Takes the next whole piece off the front; kind None when there is none.
    Piece next();

    // The hexadecimal number after `key` in `bytes[0, end)`, ending at the
    // next blank or at `end`, as a chunk header carries its count and offset;
    // *found tells whether the key and a number were there. The framing and
    // the transfer read a header with this one rule, so they never disagree
    // on a count.
    static qint64 hexField(const QByteArray &bytes, const char *key, int end, bool *found);

    // The bytes that make no whole piece yet.
    const QByteArray &pending() const { return m_buffer; }

private:
    Piece tooLong(int lf);

    QByteArray m_buffer;
    QByteArray m_chunkTag;
    int m_maxCount = 0;
    int m_lineLimit;
    // An end reply was taken without its line end, which may still come.
    bool m_endLineEnd = false;
    // A line too long was reported; its bytes are dropped up to its line end.
    bool m_skipping = false;
};
