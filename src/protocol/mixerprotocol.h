#pragma once

#include "core/singleshottimer.h"
#include "protocol/lineassembler.h"
#include "protocol/vtcpretry.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class MPCB;
class ProtocolClock;
class QTextCodec;
class RandomSource;
class ReplyItemReceiver;

// The client end of the unit control protocol for one unit: opens the
// connection, conducts the password login, reads and dispatches the unit's
// replies, queues, paces and writes commands with exactly one line in flight,
// and moves presets between the unit and the exported-file store.
class MixerProtocol : public QObject {
    Q_OBJECT
public:
    explicit MixerProtocol(QObject *parent = nullptr);
    ~MixerProtocol() override;

    void connectToServer(const QString &addressAndPort, const QString &password, bool);
    void disconnectFromServer();
    void directMessageToVTCP(QString msg, QString data);

    // Queue entry points; virtual so tests can record what a model hands in.
    virtual void setGetCommand(QString items);
    virtual void setSetCommand(QString items);
    void setMeterCommand(int total, int interval);
    void sendHeartBeat();
    // The send step: writes at most one queued line.
    void sendData();

    // Preset transfer.
    void export_ready(int presetNo, QString fileName);
    void import_ready(int presetNo);
    void export_start();
    void import_start();
    void export_startOk(QString *reply);
    void export_data(QByteArray *reply);
    void export_data_data(QByteArray *reply);
    void export_data_end();
    void import_startOk();
    void import_sendData();
    void import_end(bool succeeded);

    // Seams for tests: the time source (pacing, answer clock, demo tick) and
    // the source of the random tag numbers. nullptr restores the real ones.
    void setClock(ProtocolClock *clock);
    void setRandomSource(RandomSource *random);
    // The receiver that takes every reply item first (the session hub that
    // owns this connection); nullptr leaves the items to the signals alone.
    void setItemReceiver(ReplyItemReceiver *receiver) { m_itemReceiver = receiver; }

    // Longest reply line (and chunk header) accepted, line end not counted.
    static constexpr int kMaxPartialLine = 64 * 1024;
    // Largest preset an export accepts.
    static constexpr int kMaxPresetSize = 4 * 1024 * 1024;

    // Every line is written through the retrying transport; all other socket
    // operations go to tcpSocket.transport. A device entry points
    // tcpSocket.transport.engine at its demo unit before each login.
    VTcpRetry tcpSocket;
    QString passwordLine;
    QStringList sendQueue;
    bool awaitingReply = false;
    // The unit's bytes that do not make a whole line or chunk yet.
    LineAssembler incoming { kMaxPartialLine };
    QTextCodec *codec = nullptr;
    MPCB *callback = nullptr;
    QString unitAddress;
    // Clock reading when the last byte arrived (or the connection was
    // opened); -1 until the first connect.
    qint64 sinceLastReply = -1;
    int transferState = 0;
    QByteArray transferBuffer;
    QByteArray exportRequest;
    QString exportName;
    int exportPresetNo = 0;
    int importOffset = 0;
    int importPresetNo = 0;
    QString importName;

signals:
    void errorFromTCP();
    void readyRead(QString item);
    void readyReadMeter(QString item);
    void passwordFailed();
    void anotherUserAlreadyConnected();

public slots:
    void logout();

private slots:
    void clearSending();
    void closeConnection();
    void loginToServer();
    void getData();
    void slot_error(QAbstractSocket::SocketError e);
    void checkTimeout();

private:
    // Where the connection stands: nothing is written from the queue before
    // the login has succeeded, and once the link has ended what is queued
    // can no longer reach the unit.
    enum class Phase {
        Idle, // no connection opened yet
        Login, // the login dialogue runs: the unit's prompt or verdict is awaited
        Refused, // the unit refused the login; the link is left to the hub
        LoggedIn,
        Ended // the link has closed or failed
    };

    void inform(const QString &code, const QString &data);
    void enqueue(const QString &command, QString items);
    bool handleLogin(const QByteArray &line);
    void writePassword();
    void handlePiece(const LineAssembler::Piece &piece);
    void handleLine(const QByteArray &bytes);
    bool handleImportReply(const QString &line);
    bool dispatchLine(const QString &line);
    void deliverItem(const QStringRef &item);
    void deliverMeterItem(const QStringRef &item);
    // Whether a reply is still awaited, counting the answer that the
    // running read may already have brought.
    bool isAwaiting() const;
    void linkEnded();
    void settleQueue();
    bool assembleExport(QString *why);
    bool storeExport();
    void failExport(const QString &why);
    void pause();
    void sendAfterPause();
    bool holdsPausedLine() const;
    void writePausedLine(QStringList lines, const QString &address);
    void keepPausedLine();
    void closeAfterPausedLine();
    void dropPausedLine();
    void closeQuietly();
    void reportClosed();
    bool consumePseudoCommand(const QString &line, bool *startsTransfer);
    QString prepareLine(QString line, QStringList &queue, QStringList *cutRest = nullptr);
    void writeLine(const QString &line, const QString &address);

    ProtocolClock *m_clock;
    RandomSource *m_random;
    ReplyItemReceiver *m_itemReceiver = nullptr;
    Phase m_phase = Phase::Idle;
    // Size the unit announced for the running export; -1 when it gave none.
    qint64 m_exportSize = -1;
    // The running export's chunks by offset; they never overlap.
    QMap<qint64, QByteArray> m_exportChunks;
    // A reply of the running read has answered the line in flight.
    bool m_answered = false;
    bool m_aborting = false;
    bool m_settling = false;
    // The pause before a line is written; the line is taken from the queue
    // when it ends.
    SingleShotTimer m_pause;
    // The application closed the link while a line waited out its pause:
    // for everything above the link the close is done, but the link stays
    // open until the pause has ended and that line, merged with the lines
    // queued before the close, has gone out to the unit of m_closingAddress.
    bool m_closing = false;
    QStringList m_closingLines;
    QString m_closingAddress;
};
