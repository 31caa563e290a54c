#pragma once

#include "protocol/vtcpretry.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class MPCB;
class ProtocolClock;
class QTextCodec;
class RandomSource;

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

    // Longest unterminated reply line kept between reads.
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
    // Bytes of an unterminated reply line; decoded only once the line is whole.
    QByteArray partialLine;
    QTextCodec *codec = nullptr;
    MPCB *callback = nullptr;
    QString unitAddress;
    // Clock reading when data last arrived (or the connection was opened);
    // -1 until the first connect.
    qint64 sinceLastReply = -1;
    int transferState = 0;
    QByteArray transferBuffer;
    QByteArray exportRequest;
    QString exportName;
    int exportPresetNo = 0;
    int importOffset = 0;
    int importPresetNo = 0;
    QString importName;
    // Raw bytes of an export reply that has not fully arrived yet.
    QByteArray exportReply;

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
    enum class ExportReply { Incomplete, Taken, NotTransfer };

    void inform(const QString &code, const QString &data);
    void enqueue(const QString &command, QString items);
    bool handleLogin(const QByteArray &text);
    void writePassword();
    void receiveLines(const QByteArray &text);
    bool handleImportReply(const QString &line);
    bool dispatchLine(const QString &line);
    ExportReply takeExportReply(QByteArray &bytes);
    bool storeExport();
    void failExport(const QString &why);
    void pause();
    bool consumePseudoCommand(const QString &line, bool *startsTransfer);
    QString prepareLine(QString line);
    void writeLine(const QString &line);

    ProtocolClock *m_clock;
    RandomSource *m_random;
    // Size the unit announced for the running export; 0 when it gave none.
    qint64 m_exportSize = 0;
    qint64 m_exportReceived = 0; // data bytes the chunks have brought so far
    bool m_aborting = false;
};
