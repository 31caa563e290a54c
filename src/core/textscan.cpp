#include "core/textscan.h"

#include <QtAlgorithms>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

#ifdef __SSE2__
// The characters of one block of eight that end a run, as a bit mask with two
// bits per character.
template<typename Ends>
int blockEnds(const QChar *d, Ends ends)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d));
    return _mm_movemask_epi8(ends(v));
}
#endif

template<typename Ends, typename IsEnd>
int run(const QChar *d, int n, Ends ends, IsEnd isEnd)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 8 <= n; i += 8) {
        const int mask = blockEnds(d + i, ends);
        if (mask != 0)
            return i + int(qCountTrailingZeroBits(uint(mask))) / 2;
    }
#else
    Q_UNUSED(ends);
#endif
    while (i < n && !isEnd(d[i].unicode()))
        ++i;
    return i;
}

} // namespace

int TextScan::runWithin(const QChar *d, int n, ushort low, ushort high)
{
#ifdef __SSE2__
    // Signed comparisons: every character from 0x8000 on reads as below low.
    const __m128i lo = _mm_set1_epi16(short(low));
    const __m128i hi = _mm_set1_epi16(short(high));
    auto ends = [lo, hi](__m128i v) {
        return _mm_or_si128(_mm_cmplt_epi16(v, lo), _mm_cmpgt_epi16(v, hi));
    };
#else
    auto ends = nullptr;
#endif
    return run(d, n, ends, [low, high](ushort u) { return u < low || u > high; });
}

int TextScan::runWithoutLetter(const QChar *d, int n, ushort letter)
{
#ifdef __SSE2__
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i wanted = _mm_set1_epi16(short(letter));
    const __m128i ascii = _mm_set1_epi16(0x7f);
    auto ends = [caseBit, wanted, ascii](__m128i v) {
        // Not ASCII: above 0x7f, or from 0x8000 on, which reads as negative.
        const __m128i wide
            = _mm_or_si128(_mm_cmpgt_epi16(v, ascii), _mm_cmplt_epi16(v, _mm_setzero_si128()));
        return _mm_or_si128(wide, _mm_cmpeq_epi16(_mm_or_si128(v, caseBit), wanted));
    };
#else
    auto ends = nullptr;
#endif
    return run(d, n, ends, [letter](ushort u) { return u >= 0x80 || (u | 0x20) == letter; });
}
