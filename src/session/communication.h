#pragma once

#include "channels/inputzr4k.h"
#include "channels/mixzr4k.h"
#include "channels/outputzr4k.h"
#include "protocol/mixerprotocol.h"
#include "protocol/mpcb.h"
#include "protocol/replyitemreceiver.h"
#include "unit/extzr4k.h"
#include "unit/gpikz.h"
#include "unit/kzpresetlist.h"
#include "unit/systemzr4k.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class CommCB;
class ProtocolClock;
class QTimerEvent;

// The hub of one unit session. It owns the session's connection and the seven
// parameter models, starts the login for its device entry, reports the unit's
// identity as notices, routes every reply item to the model that owns its
// keyword, turns the returning completion tags into session steps, drives the
// meter tick with its keep-alive, relays the connection's notices to the entry
// and runs preset imports from files one at a time.
//
// The entry that holds the hub sets the routing pointers, `owner`,
// `fullSession` and `pointersWired`; the hub never does.
class Communication : public QObject, public MPCB, public ReplyItemReceiver {
    Q_OBJECT
    Q_PROPERTY(int loginState READ getLoginState NOTIFY loginStateChanged)
    Q_PROPERTY(QString nowIp READ getNowIp NOTIFY nowIpChanged)

public:
    explicit Communication(QObject *parent = nullptr);
    ~Communication() override;
    Communication(const Communication &) = delete;
    Communication &operator=(const Communication &) = delete;

    int getLoginState() const { return loginState; }
    QString getNowIp() const { return nowIp; }

    Q_INVOKABLE void loginRequest(QString adr, QString pass);
    Q_INVOKABLE void logoutRequest();
    Q_INVOKABLE void requestMeter(bool enable);
    Q_INVOKABLE void directMessageToVTCP(QString arg_msg, QString arg_data);
    Q_INVOKABLE void requestImportPreset(QString fileName);
    Q_INVOKABLE void setGetCommandFromUI(QString arg);
    Q_INVOKABLE void setSetCommandFromUI(QString arg);
    Q_INVOKABLE void informFromUI(QString arg_msg, QString arg_data);
    // Sends a file of GET and SET lines to the unit (the debug page).
    Q_INVOKABLE void nagashikomi(QString arg_filename);

    void disconnectFromServer();
    // The full read of the unit's parameters after a full session's login.
    void createDevice(const QString &modelDesignation);
    // Second step of an import: the unit's preset list has been read again.
    void requestImportPreset2();

    // Notices of the connection (and of the models, through its callback).
    void inform(QString code, QString data) override;

    // Every reply item of the connection, routed to the model that owns its
    // keyword; the slots below take single items the same way.
    void receivedItem(const QStringRef &item) override;
    void receivedMeterItem(const QStringRef &item) override;

    // The time source of the meter tick; nullptr restores the real clock.
    // Takes effect for timers started afterwards.
    void setClock(ProtocolClock *clock);

    // Shared by every hub of the process: ticks since the last keep-alive and
    // which models have meter levels waiting for the end of a report.
    static int keepAliveTicks;
    static bool pendingAnlgin;
    static bool pendingMix;
    static bool pendingAnlgout;
    static bool pendingDantein;
    static bool pendingAesin;
    static bool pendingAesout;

    int loginState = 0;
    bool fullSession = false;
    bool meterEnabled = false;
    int meterTimerId = 0;
    int meterSilentTicks = 0;
    QString nowIp;
    MixerProtocol mixerProtocol;
    MixerProtocol *routeProtocol = nullptr;
    InputZR4K inputZR4K;
    MixZR4K mixZR4K;
    OutputZR4K outputZR4K;
    SystemZR4K systemZR4K;
    InputZR4K *routeInput = nullptr;
    MixZR4K *routeMix = nullptr;
    OutputZR4K *routeOutput = nullptr;
    SystemZR4K *routeSystem = nullptr;
    GpiKZ gpiKZ;
    GpiKZ *routeGpi = nullptr;
    KzPresetList presetKZ;
    KzPresetList *routePreset = nullptr;
    ExtZR4K extZR4K;
    ExtZR4K *routeExt = nullptr;
    CommCB *owner = nullptr;
    bool pointersWired = false;
    QString modelDesignation;
    QString nickname;

signals:
    void loginStateChanged();
    void nowIpChanged();

public slots:
    void recievedData(QString str);
    void recievedMeter(QString str);
    void slot_errorFromTCP();

private slots:
    void passwordFailed();
    void slot_anotherUserAlreadyConnected();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // One preset file waiting to be imported, with the bytes read when it was
    // asked for; they stay with the request until its transfer has ended.
    struct ImportRequest {
        QString fileName;
        QByteArray bytes;
    };
    // Reading: the unit's preset list is being read for a free slot; Armed: the
    // transfer is queued; Transferred: the unit has taken the bytes.
    enum class ImportStep { None, Reading, Armed, Transferred };

    // Hands the text after an item's keyword to the model that owns it.
    using Parser = void (*)(Communication &hub, const QString &rest);
    struct DataRoute;
    struct MeterRoute;
    static const QVector<DataRoute> &dataRoutes();
    static const QVector<MeterRoute> &meterRoutes();

    void raise(const QString &code, const QString &data = QString());
    void setLoginState(int state);
    void deliver(Parser parser, const QStringRef &rest);
    void handleTag(const QString &tag);
    void sendKeepAlive();
    void forceResetMeters();
    void startImport(const ImportRequest &request);
    void finishImport();
    void abandonImports(bool linkEnded);
    MixerProtocol *link();

    ProtocolClock *m_clock;
    // The clock that runs the tick timer, which may have been replaced since.
    ProtocolClock *m_meterClock;
    ImportStep m_importStep = ImportStep::None;
    ImportRequest m_import;
    int m_importSlot = 0;
    QList<ImportRequest> m_waitingImports;
    QString m_rest;
    bool m_parsing = false;
};
