#pragma once

#include "protocol/vtcp.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class ProtocolClock;

// The answer clock around the transport: every line written through write()
// is kept; when it has had no answer for 18 ticks of 1111 ms it is written
// once more, and 19 ticks after that a time-out is reported as
// error(SocketTimeoutError). The protocol decides what counts as an answer by
// clearing `waiting`.
class VTcpRetry : public QObject {
    Q_OBJECT
public:
    explicit VTcpRetry(QObject *parent = nullptr);
    ~VTcpRetry() override;

    qint64 write(const QByteArray &bytes);
    qint64 write(const char *bytes);
    void directMessageToVTCP(QString msg, QString data);

    // Replaces the clock of the answer clock and of the demo tick (tests);
    // nullptr restores the real clock.
    void setClock(ProtocolClock *clock);

    VTcp transport;
    QByteArray lastSent;
    bool waiting = false;
    int countdown = 0;
    int countdownInit = 36;
    int tickInterval = 1111;
    QHostAddress peerAddress;

signals:
    void connected();
    void readyRead();
    void disconnected();
    void error(QAbstractSocket::SocketError socketError);

private slots:
    void slot_error(QAbstractSocket::SocketError socketError);
    void slot_readyRead();
    void slot_connected();
    void slot_disconnected();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void stopTimer();

    ProtocolClock *m_clock;
    ProtocolClock *m_timerClock = nullptr;
    int m_timerId = 0;
};
