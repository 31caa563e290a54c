/*
 * Plays the far end of a TCP link and keeps a timed record of what arrives. Socket data is
 * gathered into m_pending, cut into lines, recorded, and passed through the fault check before an
 * answer is picked. Answers leave through send, either written at once or queued in m_outbox for
 * pump to release piece by piece. Line count, phase, silence and outbox start over with each
 * accepted connection, while the records and an armed fault carry across. Everything runs on Qt's
 * event loop, so a test must keep it turning.
 */
#include "support/fakeunit.h"

#include "demo/demointerpreter.h"
#include "demo/vtcp2.h"
#include "support/unansweredport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>

FakeUnit::FakeUnit(const QString &address, quint16 port, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_port(port)
{
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, &FakeUnit::onNewConnection);
}

FakeUnit::~FakeUnit()
{
    // Drops the link while the members still exist; the socket itself is a child object, deleted
    // later by the QObject base.
    if (m_client)
        m_client->abort();
}

bool FakeUnit::listen()
{
    return m_server.listen(m_address, m_port);
}

bool FakeUnit::listenUnanswered()
{
    m_unanswered = std::make_unique<UnansweredPort>(m_address.toString(), m_port);
    return m_unanswered->listen();
}

QString FakeUnit::target() const
{
    return m_address.toString() + QLatin1Char(':') + QString::number(m_port);
}

void FakeUnit::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // This must come before m_client is replaced: waitForReadyRead can emit readyRead at once,
        // and onReadyRead ignores any socket that is not m_client.
        if (m_client) {
            // What the client wrote on its old link before it connected anew
            // is that link's, even when this connection is seen first.
            m_client->waitForReadyRead(0);
            m_client->abort();
        }
        m_client = socket;
        socket->setParent(this);
        // Small pieces go out at once instead of waiting for the peer's
        // acknowledgement of the one before.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_pending.clear();
        m_phase = 0;
        m_linesThisConnection = 0;
        m_silent = false;
        m_outbox.clear();
        m_peerReadsAtWrite = -1;
        m_demoLink.resetConnection();
        ++connections;
        connect(socket, &QTcpSocket::readyRead, this, &FakeUnit::onReadyRead);
    }
}

void FakeUnit::onReadyRead()
{
    QTcpSocket *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || socket != m_client)
        return;
    const QByteArray bytes = socket->readAll();
    const qint64 at = nowMs();
    chunks.append({ at, bytes });
    m_pending += bytes;
    for (;;) {
        int end = m_pending.indexOf("\r\n");
        // An import chunk carries raw bytes (line ends included) after its
        // header: its line ends only after the announced count.
        if (m_pending.startsWith("SET CID:IMPORTDATA")) {
            // With "SET CID:IMPORTDATA SIZE:A BIN:", " BIN:" is at 25 and the hex size is 10, so
            // the line ends at 25 + 5 + 10 = 40 and 42 bytes must be there, CR LF included. Until
            // then the loop leaves m_pending untouched for the next read.
            const int bin = m_pending.indexOf(" BIN:");
            const int sizeAt = m_pending.indexOf("SIZE:");
            if (bin < 0 || sizeAt < 0 || sizeAt > bin)
                break;
            const int sizeEnd = m_pending.indexOf(' ', sizeAt);
            const int count = m_pending.mid(sizeAt + 5, sizeEnd - sizeAt - 5).toInt(nullptr, 16);
            end = bin + 5 + count;
            if (m_pending.size() < end + 2)
                break;
        }
        if (end < 0)
            break;
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 2);
        // Recorded before it is handled, so lines that get no answer, through silence or a fault,
        // are still listed.
        lines.append({ at, line });
        handleLine(line);
        emit lineReceived(line);
    }
}

void FakeUnit::setFault(Fault fault, int atLine)
{
    m_fault = fault;
    m_faultLine = atLine;
    m_faultStruck = false;
}

void FakeUnit::answerLikeDemoUnit(VTcp2 *unit, int model)
{
    m_demo = unit;
    unit->qvEngine_setup(model);
    m_demoLink.demoModel = model;
    m_demoLink.hostText = address();
    m_demoLink.engine = unit;
    m_demoLink.resetConnection();
}

void FakeUnit::handleLine(const QByteArray &line)
{
    // Counts even while silent, and starts at 0 on each connection, which is what setFault's
    // atLine is compared with.
    const int index = m_linesThisConnection++;
    if (m_silent)
        return;
    if (m_fault != Fault::None && index == m_faultLine) {
        const Fault fault = m_fault;
        // Disarmed before it acts, so a reconnecting client meets a working unit. A struck line
        // does not reach answer, so m_phase stays where it was.
        m_fault = Fault::None;
        m_faultStruck = true;
        switch (fault) {
        case Fault::Silent:
            m_silent = true;
            return;
        case Fault::Close:
            // Pieces still queued are dropped, whereas disconnectFromHost first sends what was
            // already written to the socket.
            m_outbox.clear();
            if (m_client)
                m_client->disconnectFromHost();
            return;
        case Fault::BareNg:
            send("NG \r\n");
            return;
        case Fault::None:
            break;
        }
    }
    answer(line);
}

void FakeUnit::answer(const QByteArray &line)
{
    // The demo interpreter handles the login itself, so m_phase and password stay unchanged on
    // this path. Its lines need their CR LF back, which onReadyRead removed.
    if (m_demo) {
        QByteArray reply;
        DemoInterpreter::qvEngine_main(m_demoLink, line + "\r\n", reply);
        if (!reply.isEmpty())
            send(reply);
        return;
    }
    if (m_phase == 0) {
        m_phase = 1;
        if (!prompt.isEmpty())
            send(prompt);
        return;
    }
    if (m_phase == 1) {
        m_phase = 2;
        password = line;
        if (!loginReply.isEmpty())
            send(loginReply);
        return;
    }
    QByteArray answer;
    if (responder) {
        answer = responder(line);
    } else if (autoReply) {
        if (line.startsWith("GET"))
            answer = "OK GET" + line.mid(3) + "\r\n";
        else if (line.startsWith("SET"))
            answer = "OK SET" + line.mid(3) + "\r\n";
    }
    if (!answer.isEmpty())
        send(answer);
}

void FakeUnit::send(const QByteArray &bytes)
{
    if (!m_client)
        return;
    // One entry for each call made with a client, however many pieces the text is cut into and
    // however late they are written.
    sentAtMs.append(nowMs());
    if (!cutter && !peerReads) {
        m_client->write(bytes);
        m_client->flush();
        return;
    }
    QList<int> cuts = cutter ? cutter(bytes) : QList<int>();
    std::sort(cuts.begin(), cuts.end());
    int from = 0;
    for (int at : qAsConst(cuts)) {
        // Skips cuts that would make an empty piece. For 10 bytes and cuts 7, 3, 3, 12, the sorted
        // pass gives pieces of 3, 4 and 3 bytes.
        if (at <= from || at >= bytes.size())
            continue;
        m_outbox.append(bytes.mid(from, at - from));
        from = at;
    }
    m_outbox.append(bytes.mid(from));
    pump();
}

bool FakeUnit::delivered() const
{
    if (!m_client || m_client->state() != QAbstractSocket::ConnectedState)
        return true;
    if (!m_outbox.isEmpty() || m_client->bytesToWrite() > 0)
        return false;
    // -1 means no piece has been written under peerReads on this connection, so there is no read
    // to wait for.
    return !peerReads || m_peerReadsAtWrite < 0 || peerReads() != m_peerReadsAtWrite;
}

void FakeUnit::pump()
{
    m_pumpScheduled = false;
    while (!m_outbox.isEmpty()) {
        if (!m_client || m_client->state() != QAbstractSocket::ConnectedState) {
            m_outbox.clear();
            return;
        }
        const bool peerHasRead
            = !peerReads || m_peerReadsAtWrite < 0 || peerReads() != m_peerReadsAtWrite;
        // Looks again on the next turn of the event loop, since blocking here would keep a peer on
        // the same thread from reading.
        if (!peerHasRead) {
            if (!m_pumpScheduled) {
                m_pumpScheduled = true;
                QTimer::singleShot(0, this, &FakeUnit::pump);
            }
            return;
        }
        m_client->write(m_outbox.takeFirst());
        m_client->flush();
        if (!peerReads) {
            // Without the peer's count, a short gap keeps the pieces apart.
            if (!m_outbox.isEmpty() && !m_pumpScheduled) {
                m_pumpScheduled = true;
                QTimer::singleShot(2, this, &FakeUnit::pump);
            }
            return;
        }
        // The count as of this write; the next piece waits until peerReads returns something else.
        m_peerReadsAtWrite = peerReads();
    }
}

void FakeUnit::sendPieces(const QList<QByteArray> &pieces, int gapMs)
{
    // The first piece goes out at once; with a gap of 15, the next ones follow at 15 and 30 ms
    // from this call.
    for (int i = 0; i < pieces.size(); ++i) {
        const QByteArray piece = pieces.at(i);
        if (i == 0)
            send(piece);
        else
            QTimer::singleShot(gapMs * i, this, [this, piece] { send(piece); });
    }
}

void FakeUnit::closeClient()
{
    if (m_client)
        m_client->disconnectFromHost();
}

QByteArray FakeUnit::received() const
{
    QByteArray all;
    for (const Chunk &c : chunks)
        all += c.bytes;
    return all;
}

QList<QByteArray> FakeUnit::lineTexts() const
{
    QList<QByteArray> out;
    for (const Line &l : lines)
        out.append(l.text);
    return out;
}

QList<QByteArray> FakeUnit::commandLines() const
{
    return lineTexts().mid(2);
}

bool FakeUnit::waitForLines(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Turns the event loop instead of sleeping, because the lines awaited are recorded by slots
    // that run from it.
    while (lines.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return lines.size() >= count;
}

bool FakeUnit::waitForBytes(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (received().size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return received().size() >= count;
}
