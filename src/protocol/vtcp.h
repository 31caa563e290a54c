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

    // Replaces the clock that drives the demo tick (tests); nullptr restores
    // the real clock. Takes effect at the next connect.
    void setClock(ProtocolClock *clock);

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

    ProtocolClock *m_clock;
    ProtocolClock *m_timerClock = nullptr; // the clock the running tick was started on
    int m_demoTimerId = 0;
};
