#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A unit on a loopback address for protocol tests: a real TCP server that
// prompts for the password after the client's opening empty line, answers the
// login, then answers each command line as told. Every byte it receives is
// recorded with its arrival time.
class FakeUnit : public QObject {
    Q_OBJECT
public:
    struct Chunk {
        qint64 atMs;
        QByteArray bytes;
    };
    struct Line {
        qint64 atMs;
        QByteArray text; // without CR LF
    };

    explicit FakeUnit(const QString &address, quint16 port = 54726, QObject *parent = nullptr);
    ~FakeUnit() override;

    bool listen();
    QString address() const { return m_address.toString(); }
    // "address:port" as the protocol is given it.
    QString target() const;

    // Sent when the opening empty line arrives; empty sends nothing.
    QByteArray prompt = "Enter Password\r\n";
    // Sent when the password line arrives; empty sends nothing.
    QByteArray loginReply = "Login Successful\r\n";
    // When true, every command line after the login gets "OK GET ..." or
    // "OK SET ..." with its own items.
    bool autoReply = true;
    // When set, decides the answer to each command line instead (an empty
    // answer sends nothing).
    std::function<QByteArray(const QByteArray &line)> responder;

    void send(const QByteArray &bytes);
    // Sends the pieces one after another, gapMs apart, so that each arrives
    // as a read of its own.
    void sendPieces(const QList<QByteArray> &pieces, int gapMs = 15);
    void closeClient();
    bool hasClient() const { return m_client; }

    // Everything received, and the CR LF lines in it, in order of arrival.
    QByteArray received() const;
    QList<QByteArray> lineTexts() const;
    QList<QByteArray> commandLines() const; // lines after the password line
    bool waitForLines(int count, int timeoutMs = 5000);
    bool waitForBytes(int count, int timeoutMs = 5000);
    qint64 nowMs() const { return m_clock.elapsed(); }

    QList<Chunk> chunks;
    QList<Line> lines;
    QList<qint64> sentAtMs; // when each send() went out
    QByteArray password; // the password line's text
    int connections = 0;

signals:
    void lineReceived(const QByteArray &line);

private:
    void onNewConnection();
    void onReadyRead();
    void handleLine(const QByteArray &line);

    QHostAddress m_address;
    quint16 m_port;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_pending;
    int m_phase = 0; // 0 opening line, 1 password, 2 commands
    QElapsedTimer m_clock;
};
