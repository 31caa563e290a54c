#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextStream>

// The application's in-memory log: a bounded queue of time-stamped text
// records, echoed to the debug output (meter traffic excepted), shown by the
// log screen and saved on request to a dated file under Documents.
//
// Writing one record:
//     RWLog *log = RWLog::getInstance();
//     log->beginRecord();                      // "hh:mm:ss "
//     *log << "connectToServer" << address << port;
//     log->endRecord();
class RWLog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString logStr READ getLogStr NOTIFY logChanged)

public:
    static constexpr int MaxRecords = 1024;
    static constexpr int TrimCount = 25;

    static RWLog *getInstance();
    // The local time of day as "hh:mm:ss". The text is worked out once per
    // second of the wall clock and reused within it, so a burst of records
    // costs one time-zone conversion, not one per record.
    static QString getNowTime();

    // The one masking function of the log layer: the value of every item
    // whose key ends in PASS or PASSWORD (any case) becomes "***", quoted or
    // not. Every trace of command and reply lines goes through it.
    static QString maskSecrets(const QString &text);
    // Whether text holds PASS in any case, the one thing every value that
    // maskSecrets hides has in its key: text without it is never changed.
    static bool mayHoldSecret(const QString &text);

    // "yyyy-MM-dd_hh-mm-ss_log.txt" and the folder Documents/palvero/logs.
    static QString logFileName(const QDateTime &when);
    static QString logFolder();

    // Writes the time stamp and one blank to the record buffer.
    void beginRecord();
    QTextStream &stream() { return m_stream; }
    // Each token is appended followed by one blank; a character string is
    // taken as UTF-8.
    RWLog &operator<<(const char *token);
    RWLog &operator<<(const QString &token);
    RWLog &operator<<(qint64 number);
    RWLog &operator<<(int number) { return *this << qint64(number); }
    void endRecord();

    Q_INVOKABLE void enq(QString record);
    QString deq();
    int count() const { return records.size(); }

    Q_INVOKABLE void logToUI(bool hideMeter);
    Q_INVOKABLE void saveLog();
    // Writes every record to a new file named after when; an existing file
    // is never overwritten. Returns whether every record was written.
    bool saveLogAt(const QDateTime &when);

    QString getLogStr() const { return logStr; }

    // The text the log screen shows; a snapshot rebuilt only by logToUI.
    QString logStr;

signals:
    void logChanged();

private:
    friend class ProtocolLog;

    RWLog();
    // Stores a record that has passed the masking already.
    void append(const QString &record);

    QList<QString> records;
    QString m_buffer;
    QTextStream m_stream;
};
