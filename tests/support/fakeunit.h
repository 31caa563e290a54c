#pragma once

#include "protocol/demolink.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

class UnansweredPort;
class VTcp2;

// A unit on a loopback address for protocol tests: a real TCP server that
// prompts for the password after the client's opening empty line, answers the
// login, then answers each command line as told (or as a demo unit would).
// Every byte it receives is recorded with its arrival time. It can deliver
// its replies the way TCP may (cut at any byte), and fail the way a unit on a
// network does (fall silent, drop the link, answer a bare "NG").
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
    // Listens so that no connect ever completes, as a unit behind a filter
    // that drops its SYNs looks from here: nothing is accepted or answered,
    // and a client's connect stays pending until the client gives up.
    bool listenUnanswered();
    QString address() const { return m_address.toString(); }
    // "address:port" as the protocol is given it.
    QString target() const;

    // Sent when the opening empty line arrives; empty sends nothing.
    QByteArray prompt = "Enter Password\r\n";
    // When true, the unit accepts every connection and never sends anything
    // on it, its prompt included, however often a line arrives: a hung unit
    // as the client sees it. Lines are still recorded.
    bool neverPrompts = false;
    // Sent when the password line arrives; empty sends nothing.
    QByteArray loginReply = "Login Successful\r\n";
    // When true, every command line after the login gets "OK GET ..." or
    // "OK SET ..." with its own items.
    bool autoReply = true;
    // When set, decides the answer to each command line instead (an empty
    // answer sends nothing).
    std::function<QByteArray(const QByteArray &line)> responder;

    // What the unit does instead of answering one line of a connection.
    enum class Fault {
        None,
        Silent, // answers nothing from that line on, for the rest of the connection
        Close, // closes the link
        BareNg // answers "NG \r\n"
    };
    // Arms one fault for the line of this index on the next connection that
    // reaches it (0 the opening empty line, 1 the password, then the commands);
    // it strikes once.
    void setFault(Fault fault, int atLine);
    bool faultStruck() const { return m_faultStruck; }

    // Answers every line, login included, with the replies of this demo unit
    // (not owned) instead of the prompt, loginReply, autoReply and responder.
    void answerLikeDemoUnit(VTcp2 *unit, int model);

    // When set, every text sent is cut at the positions it returns (counted
    // from the text's start), and each piece is written on its own.
    std::function<QList<int>(const QByteArray &text)> cutter;
    // When set, a piece is written only after the peer has read the one
    // before, so each piece arrives as a read of its own. Returns the peer's
    // count of reads.
    std::function<int()> peerReads;

    void send(const QByteArray &bytes);
    // Whether everything sent has been read by the peer (with peerReads), or
    // the link is gone so that nothing more can arrive.
    bool delivered() const;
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
    void answer(const QByteArray &line);
    void pump();

    QHostAddress m_address;
    quint16 m_port;
    QTcpServer m_server;
    std::unique_ptr<UnansweredPort> m_unanswered;
    QPointer<QTcpSocket> m_client;
    QByteArray m_pending;
    int m_phase = 0; // 0 opening line, 1 password, 2 commands
    QElapsedTimer m_clock;
    Fault m_fault = Fault::None;
    bool m_faultStruck = false;
    int m_faultLine = -1;
    int m_linesThisConnection = 0;
    bool m_silent = false;
    VTcp2 *m_demo = nullptr;
    DemoLink m_demoLink;
    QList<QByteArray> m_outbox; // pieces waiting for their turn
    int m_peerReadsAtWrite = -1;
    bool m_pumpScheduled = false;
};
