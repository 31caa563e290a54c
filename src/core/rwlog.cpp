#include "core/rwlog.h"

#include "core/logging.h"
#include "core/textscan.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTime>

#include <limits>

namespace {

const QString meterMarker = QStringLiteral("getData METER ");

} // namespace

RWLog::RWLog()
    : QObject(nullptr)
{
    m_stream.setString(&m_buffer, QIODevice::ReadWrite);
    m_stream.setCodec("UTF-8");
}

RWLog *RWLog::getInstance()
{
    static RWLog *instance = new RWLog;
    return instance;
}

QString RWLog::getNowTime()
{
    // Reading the wall clock is cheap; turning it into local time is not
    // (the C library looks at the time-zone file on every conversion).
    struct Stamp {
        qint64 second = std::numeric_limits<qint64>::min();
        QString text;
    };
    static thread_local Stamp stamp;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (second != stamp.second) {
        stamp.second = second;
        stamp.text = QDateTime::fromMSecsSinceEpoch(second * 1000)
                         .time()
                         .toString(QStringLiteral("hh:mm:ss"));
    }
    return stamp.text;
}

bool RWLog::mayHoldSecret(const QString &text)
{
    // The same test as a case-insensitive search for "PASS": every character
    // compared by its case-folded form, so a letter that folds to one of
    // these counts as well.
    static const ushort pass[] = { 'p', 'a', 's', 's' };
    auto folded = [](QChar c) {
        const ushort u = c.unicode();
        if (u < 0x80)
            return u >= 'A' && u <= 'Z' ? ushort(u + ('a' - 'A')) : u;
        return c.toCaseFolded().unicode();
    };
    auto matchesAt = [&](const QChar *at) {
        int k = 0;
        while (k < 4 && folded(at[k]) == pass[k])
            ++k;
        return k == 4;
    };
    // Only a "P" in either case, or a character outside ASCII, can begin a
    // match; the runs of other characters are passed over.
    const QChar *d = text.constData();
    const int n = text.size();
    for (int i = 0; i + 4 <= n; ++i) {
        i += TextScan::runWithoutLetter(d + i, n - 3 - i, 'p');
        if (i + 4 > n)
            break;
        if (matchesAt(d + i))
            return true;
    }
    return false;
}

QString RWLog::maskSecrets(const QString &text)
{
    // Key: the run of characters before the colon, ending in PASS or
    // PASSWORD. Value: a quoted text (also the escaped \" form a debug
    // stream writes; an unmatched quote runs to the end of the line) or the
    // rest of the item up to the next blank, quoted runs inside it and
    // backslashes included. A quote that no other quote closes is not part of
    // an unquoted value: it ends a quoted trace around the item.
    static const QRegularExpression item(
        QStringLiteral(R"(([^\s:"\\]*(?:PASS|PASSWORD)):(?:(\\?")(?:.*?)(?:\2|$))"
                       R"(|(?:[^\s"\\]|\\(?!")|"[^"\r\n]*"|\\"[^"\r\n]*?\\")*))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    if (!mayHoldSecret(text))
        return text;
    QString out;
    out.reserve(text.size());
    int last = 0;
    auto it = item.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.midRef(last, m.capturedStart() - last);
        out += m.captured(1);
        out += QLatin1String(":***");
        last = m.capturedEnd();
    }
    out += text.midRef(last);
    return out;
}

QString RWLog::logFileName(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_')
        + when.toString(QStringLiteral("hh-mm-ss")) + QStringLiteral("_log.txt");
}

QString RWLog::logFolder()
{
    QString documents;
    const QStringList locations
        = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (!locations.isEmpty())
        documents = locations.first();
    return documents + QStringLiteral("/palvero/logs");
}

void RWLog::beginRecord()
{
    m_stream << getNowTime() << ' ';
}

RWLog &RWLog::operator<<(const char *token)
{
    m_stream << QString::fromUtf8(token) << ' ';
    return *this;
}

RWLog &RWLog::operator<<(const QString &token)
{
    m_stream << token << ' ';
    return *this;
}

RWLog &RWLog::operator<<(qint64 number)
{
    m_stream << number << ' ';
    return *this;
}

void RWLog::endRecord()
{
    m_stream.flush();
    const QString record = m_buffer;
    m_buffer.clear();
    m_stream.seek(0);
    enq(record);
}

void RWLog::enq(QString record)
{
    // Backstop: whatever a caller forgot, no password value is kept or shown.
    append(maskSecrets(record));
}

void RWLog::append(const QString &record)
{
    records.append(record);
    // Meter records are kept out of the debug output; the search is made
    // only when there is debug output.
    if (lcCore().isDebugEnabled() && !record.contains(meterMarker))
        qCDebug(lcCore).noquote() << record;
    if (records.size() > MaxRecords) {
        for (int i = 0; i < TrimCount; ++i)
            records.removeFirst();
    }
}

QString RWLog::deq()
{
    if (records.isEmpty())
        return QString();
    return records.takeFirst();
}

void RWLog::logToUI(bool hideMeter)
{
    logStr.clear();
    for (const QString &record : qAsConst(records)) {
        if (hideMeter && record.indexOf(meterMarker) > 0)
            continue;
        logStr += record;
        logStr += QLatin1Char('\n');
    }
    emit logChanged();
}

void RWLog::saveLog()
{
    saveLogAt(QDateTime::currentDateTime());
}

bool RWLog::saveLogAt(const QDateTime &when)
{
    const QString folder = logFolder();
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + logFileName(when));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCDebug(lcCore) << "saveLog" << __LINE__ << file.errorString();
        return false;
    }
    for (const QString &record : qAsConst(records)) {
        const QByteArray bytes = (record + QStringLiteral("\r\n")).toUtf8();
        if (file.write(bytes) != bytes.size()) {
            qCDebug(lcCore) << "saveLog" << __LINE__ << file.errorString();
            file.close();
            return false;
        }
    }
    file.close();
    return file.error() == QFileDevice::NoError;
}
