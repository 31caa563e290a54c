#pragma once

// PLACEHOLDER INTERFACE: the command-protocol work replaces the body of this
// class (transport, login, reply reading, send queue, preset transfer). The
// public names below are what the models and the hub call, and must stay.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class MPCB;
class QTextCodec;

class MixerProtocol : public QObject
{
    Q_OBJECT
public:
    explicit MixerProtocol(QObject *parent = nullptr);
    ~MixerProtocol() override;

    void connectToServer(const QString &addressAndPort, const QString &password, bool);
    void disconnectFromServer();

    // Queue entry points; virtual so tests can record what a model hands in.
    virtual void setGetCommand(QString items);
    virtual void setSetCommand(QString items);
    void setMeterCommand(int total, int interval);
    void sendHeartBeat();

    void export_ready(int presetNo, QString fileName);
    void import_ready(int presetNo);

    QStringList sendQueue;
    QTextCodec *codec = nullptr;
    MPCB *callback = nullptr;
    QByteArray transferBuffer;
    QString importName;

signals:
    void errorFromTCP();
    void readyRead(QString item);
    void readyReadMeter(QString item);
    void passwordFailed();
    void anotherUserAlreadyConnected();
};
