#pragma once

#include "protocol/demolink.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QTcpSocket>
#include <QVariant>

class QTextCodec;
class ProtocolClock;
class DemoEndpoint;

// Lowest layer of a unit connection: the few socket operations the command
// protocol uses. For 127.0.0.1 to 127.0.0.7 no socket is opened; every
// written chunk goes to the demo unit's interpreter and its replies come
// back on a 100 ms tick through the same readyRead() signal.
class VTcp : public QObject {
    Q_OBJECT
public:
    explicit VTcp(QObject *parent = nullptr);
    ~VTcp() override;

    // A demo link opens inside the call (connected() included). A socket
    // link's connect is only started: connected() or error() reports its
    // outcome later, and one still pending after kConnectWaitMs is given up
    // and reported as error(SocketTimeoutError). A close, an abort or the
    // next connect gives up a pending connect without a report.
    void connectToHost(const QHostAddress &address, quint16 port, QIODevice::OpenMode mode);
    qint64 write(const QByteArray &data);
    qint64 write(const char *data);
    QByteArray readAll();
    void close();
    void abort();
    QAbstractSocket::SocketState state() const;
    QAbstractSocket::SocketError error() const;
    QString errorString() const;
    void setSocketOption(QAbstractSocket::SocketOption option, const QVariant &value);

    // The demo interpreter's entry point for one chunk; its reply is stored
    // in the receiving buffer.
    void qvEngine_main(const QByteArray &data);
    void qvEngine_StoreReturnData(const QByteArray &reply);
    void vlog(const QString &message) const;

    // Replaces the clock that drives the demo tick and the connect wait
    // (tests); nullptr restores the real clock. Takes effect at the next
    // connect.
    void setClock(ProtocolClock *clock);

    // How long a socket link may take to open before the attempt is given
    // up and reported as error(SocketTimeoutError).
    static constexpr int kConnectWaitMs = 2754;

    QTcpSocket socket;
    bool realSocket = false;
    int demoModel = 0;
    int virtualState = QAbstractSocket::UnconnectedState;
    int virtualError = QAbstractSocket::UnknownSocketError;
    QTextCodec *codec = nullptr;
    mutable QMutex bufferMutex;
    QByteArray replyBufferA;
    QByteArray replyBufferB;
    bool writeToA = true;
    // Per-connection demo state (login flags, drop counter, transfer
    // positions) kept for the interpreter; reset by every demo connect.
    DemoLink link;
    QString hostText;
    int port = 0;
    DemoEndpoint *engine = nullptr; // the demo unit, not owned

signals:
    void connected();
    void readyRead();
    void disconnected();
    void error(QAbstractSocket::SocketError socketError);

private slots:
    void slot_connected();
    void slot_readyRead();
    void slot_disconnected();
    void slot_error(QAbstractSocket::SocketError socketError);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void dropLingeringSocket();
    void stopDemoTimer();
    void armConnectWait(qint64 remainingMs);
    void stopConnectWait();
    void connectWaitTick();
    void abandonConnect();

    ProtocolClock *m_clock;
    ProtocolClock *m_timerClock = nullptr; // the clock the running tick was started on
    int m_demoTimerId = 0;
    // A socket link's connect is under way: the socket has reported
    // neither connected() nor an error yet.
    bool m_connecting = false;
    // The wait of that connect, on the clock it was started on.
    ProtocolClock *m_waitClock = nullptr;
    int m_connectWaitId = 0;
    qint64 m_connectDeadline = 0;
    // Counts connects, so an attempt given up meanwhile reports nothing more.
    quint32 m_attempt = 0;
    // The last attempt ran out of time; error() and errorString() say so.
    bool m_connectTimedOut = false;
};
