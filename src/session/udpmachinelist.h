#pragma once

#include "core/singleshottimer.h"
#include "session/deviceentrylist.h"
#include "session/ssdpdiscovery.h"
#include "session/udpcb.h"
#include "session/udpmachinenode.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// The device list: the units found on the network, each with a session of
// its own, and the embedded entry of the selected unit, whose session and
// model objects are the ones the screens see for the whole run. It finds the
// units (through its discovery), test-logs-in every listed unit one at a time
// as the screens queue them, opens and closes the selected unit's session,
// and passes device-list records and the selected unit's notices on to the
// screens. Discovery (and with it the sending of commands) begins at the
// start-up rendezvous: once both start-up and the main window have finished
// loading, whichever comes second, exactly once.
class DataSettings;
class ProtocolClock;
class QQmlContext;

class UdpMachineList : public QObject, public UdpCB {
    Q_OBJECT
    Q_PROPERTY(bool virtualDevice READ virtualDevice NOTIFY virtualDeviceChanged)

public:
    explicit UdpMachineList(QObject *parent = nullptr);
    ~UdpMachineList() override;

    // The main window's half of the rendezvous: called once from its
    // completion handler.
    Q_INVOKABLE void onCompletedQml();
    // Start-up's half, after the main window has been loaded.
    void onCompletedMain();

    // The screens test-log-in every unit they are told of with the saved
    // automatic-login password; until settings knows it, the device-list
    // records for the screens are held back, in order, and go out once it
    // is known. Discovery itself runs meanwhile. When the saved password
    // comes only after settings stopped waiting for it, the screens are asked
    // to test every unit again, now with it.
    void waitForPassword(const DataSettings &settings);
    bool isHoldingRecords() const { return m_holdingRecords; }

    // Discovery (see SsdpDiscovery).
    Q_INVOKABLE void udpStartStop(bool arg);
    Q_INVOKABLE void addManualTarget(QString arg);
    Q_INVOKABLE void addTestTarget();

    // Queues a test login of the idle listed entry of that address.
    Q_INVOKABLE void testLoginDevice(QString ipaddr, QString passwd);
    // Starts the queued test login nearest the end of the list, unless one
    // is running. An address whose last test login failed waits until no
    // other entry is queued, so units that keep failing cannot starve the
    // rest; it still gets its turn, and a unit back to life is logged in.
    void startTestLoginDevice();
    // Closes the selected unit's session and opens that unit's full
    // session 100 ms later; a selection, close or relogin meanwhile
    // supersedes it.
    Q_INVOKABLE void selectDevice(QString ipaddr, QString passwd);
    Q_INVOKABLE void closeDevice(QString addtionalMessage);
    // Closes a ready selected session and asks the screens to test every
    // unit again.
    Q_INVOKABLE void relogin();
    Q_INVOKABLE void kickVirtualDevice();
    Q_INVOKABLE void requestMeter(bool enable);
    Q_INVOKABLE void deleteSelectedOneFromDeviceList();

    // The selected unit is a demo unit.
    bool virtualDevice();

    // The listed entries, in order of arrival.
    QList<UdpMachineNode *> nodes() const;

    UdpMachineNode &selectedOne() { return m_selected_one; }
    // Publishes the selected entry's hub and models to the screens: the
    // same objects for the whole run, whichever unit is selected.
    void publishSelectedOne(QQmlContext *context);
    SsdpDiscovery &discovery() { return m_discovery; }
    DeviceEntryList &entryList() { return m_entries; }

    // The clock of the list's own waits: between closing the previous
    // selection and opening the next, and discovery's restart after a
    // failed send. nullptr restores the real one.
    void setClock(ProtocolClock *clock);
    bool isSelectionPending() const { return m_selectPause.isActive(); }

    bool isDiscoveryRunning() const { return m_discovery.isRunning(); }
    int discoveryStartCount() const { return m_udpStartCount; }

    // UdpCB
    void cbToUiNode(QString record) override;
    void cbToUiInform(QString code, QString data) override;
    void informToUdpMachineList(QString code, QString data) override;
    void cbLock() override;
    void cbUnlock() override;
    void cbStartTestLoginDevice() override;
    void cbTestLoginEnded(QString ipaddr, bool loggedIn) override;

    // The rendezvous flags, false at construction and never reset.
    bool m_f_window_completed = false;
    bool m_f_main_completed = false;

public slots:
    void logoutRequest();
    // The first listed entry of that address (never the selected entry), or
    // null. Takes no lock.
    UdpMachineNode *getNodeFromIP(const QString &str_ip) const;

signals:
    void toUiNode(QString arg_str_JSON);
    void toUiInform(QString arg_act, QString arg_data);
    void virtualDeviceChanged();
    void errorUdp();

private:
    void startAtRendezvous();
    void releaseRecords();
    void testAgainWithLatePassword();
    void openSelection();
    void dropPendingSelection();

    // Entries outlive the selected one: its session may use the demo state
    // of a listed entry.
    DeviceEntryList m_entries;
    SsdpDiscovery m_discovery;
    UdpMachineNode m_selected_one;
    // The selection that opens when the pause after the close has passed.
    SingleShotTimer m_selectPause;
    QString m_pendingAddress;
    QString m_pendingPassword;
    // Addresses whose last test login failed, kept by address so that an
    // entry that ages out and comes back is still known; a test login that
    // succeeds takes its address off.
    QSet<QString> m_failedTestLogins;
    int m_udpStartCount = 0;
    bool m_holdingRecords = false;
    QStringList m_heldRecords;
};
