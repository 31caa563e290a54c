/*
 * Builds scripted unit sessions and turns them, with the read cuts, into one byte string and back.
 * Scripts grow by chained then() and act() calls, from loggedIn() or from an empty stream, and
 * both kinds of step share one ordered list. toFuzzInput() writes the cuts first and the steps
 * after them; fromFuzzInput() splits at the same marker bytes and decodes the cuts last. Steps
 * survive the round trip unchanged, while cuts come back sorted and without duplicates.
 */
#include "support/unitstream.h"

#include <algorithm>
#include <limits>

namespace {
// Bytes of the fuzz form: a section ends at kSection, a step's trigger at
// kField, and kEscape takes the byte after it as it is.
constexpr char kEscape = '\x1d';
constexpr char kSection = '\x1e';
constexpr char kField = '\x1f';
// A two-byte gap of this value moves on without a cut, for gaps longer than
// the form holds.
constexpr int kSkip = 0x7fff;

void appendEscaped(QByteArray &out, const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (c == kEscape || c == kSection || c == kField)
            out += kEscape;
        out += c;
    }
}

// Each cut is written as its distance from the one before (or from the
// start): one byte for 1 to 128, two bytes for longer distances.
QByteArray encodeCuts(QList<int> cuts)
{
    std::sort(cuts.begin(), cuts.end());
    QByteArray out;
    int at = 0;
    for (const int cut : qAsConst(cuts)) {
        // Drops zero, negative and repeated cuts: a distance must be at least 1, because gap - 1
        // is what gets stored.
        if (cut <= at)
            continue;
        int gap = cut - at;
        // A distance of 40000 goes out as ff ff, leaving 7233, then as 9c 40 for 7232. After the
        // loop v is at most 0x7ffe, so a real cut never reads as a skip.
        while (gap - 1 >= kSkip) {
            out += char(0x80 | (kSkip >> 8));
            out += char(kSkip & 0xff);
            gap -= kSkip;
        }
        const int v = gap - 1;
        if (v < 0x80) {
            out += char(v);
        } else {
            out += char(0x80 | (v >> 8));
            out += char(v & 0xff);
        }
        at = cut;
    }
    return out;
}

QList<int> decodeCuts(const QByteArray &bytes)
{
    QList<int> cuts;
    qint64 at = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        if (b < 0x80) {
            at += b + 1;
        } else {
            // A long form that ends with the input takes 0 as its low byte: a lone 81 means
            // distance 257.
            const int v = ((b & 0x7f) << 8) | (i + 1 < bytes.size() ? uchar(bytes.at(++i)) : 0);
            at += v == kSkip ? kSkip : v + 1;
            if (v == kSkip)
                continue;
        }
        // The 64-bit sum can pass the int range without overflowing; it only grows, so no later
        // cut could fit either.
        if (at > std::numeric_limits<int>::max())
            break;
        cuts.append(int(at));
    }
    return cuts;
}
} // namespace

UnitStream UnitStream::loggedIn(const QByteArray &prompt)
{
    UnitStream s;
    s.then("\r\n", prompt)
        .then("secret", "Login Successful\r\n")
        .then("GET DEVICE/NAME", "OK GET DEVICE/NAME:\"Stage left\" CID:1111\r\n")
        .then("GET DEVICE/VER/SYSTEM", "OK GET DEVICE/VER/SYSTEM:1.4.2 CID:2222\r\n")
        .then("GET DEVICE/MODELNAME", "OK GET DEVICE/MODELNAME:KZ-7P CID:3333\r\n")
        .then("GET NETWORK/MAC", "OK GET NETWORK/MAC:00-1D-C1-0A-0B-0C CID:4444\r\n")
        .then("GET DEVICE/VER/SYSTEM", "OK GET DEVICE/VER/SYSTEM:1.4.2 CID:5555\r\n")
        .then("GET DEVICE/SERIAL", "OK GET DEVICE/SERIAL:A1234567 CID:6666\r\n")
        .then("GET CID:INITED", "OK GET CID:INITED\r\n");
    return s;
}

UnitStream &UnitStream::then(const QByteArray &trigger, const QByteArray &reply)
{
    steps.append({ trigger, reply });
    return *this;
}

UnitStream &UnitStream::act(const QByteArray &action, const QByteArray &argument)
{
    // The argument sits in the reply field, which is why replyBytes() has to leave actions out.
    steps.append({ '!' + action, argument });
    return *this;
}

int UnitStream::replyBytes() const
{
    int n = 0;
    for (const Step &step : steps) {
        if (!isAction(step))
            n += step.reply.size();
    }
    return n;
}

QByteArray UnitStream::toFuzzInput(const QList<int> &cuts) const
{
    QByteArray out;
    // Cuts need escaping too: a distance of 30 is stored as 1d, which is kEscape itself.
    appendEscaped(out, encodeCuts(cuts));
    for (const Step &step : steps) {
        out += kSection;
        appendEscaped(out, step.trigger);
        out += kField;
        appendEscaped(out, step.reply);
    }
    return out;
}

UnitStream UnitStream::fromFuzzInput(const QByteArray &input, QList<int> *cuts)
{
    UnitStream s;
    QByteArray cutBytes;
    QByteArray *field = &cutBytes;
    bool inReply = false;
    for (int i = 0; i < input.size(); ++i) {
        const char c = input.at(i);
        if (c == kEscape) {
            if (++i < input.size())
                *field += input.at(i);
            continue;
        }
        if (c == kSection) {
            s.steps.append(Step());
            // Set anew after each append, which may move the steps that field points into.
            field = &s.steps.last().trigger;
            inReply = false;
            continue;
        }
        // Only a step's first kField divides it; a later one, or one before any section, stays as
        // data.
        if (c == kField && !inReply && !s.steps.isEmpty()) {
            field = &s.steps.last().reply;
            inReply = true;
            continue;
        }
        *field += c;
    }
    *cuts = decodeCuts(cutBytes);
    return s;
}
