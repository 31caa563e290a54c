#pragma once

#include "session/udpmachinelist.h"
#include "support/manualclock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>

// Stands in for the screens' device browser: reads every device-list record
// the list sends, queues a test login for every new row (as the browser does
// with the saved automatic-login password) and for every row after a relogin
// notice, and keeps what it saw. Every session of an entry it sees runs on
// one manual clock, so the demo units' ticks and the transport's answer clock
// move only when the test says so.
class BrowserStandIn : public QObject {
public:
    // The clock must outlive the list: every session keeps using it until
    // it is destroyed.
    BrowserStandIn(UdpMachineList &list, ManualClock &clock, QString password = QString())
        : clock(clock)
        , savedPassword([password = std::move(password)] { return password; })
        , m_list(list)
    {
        QObject::connect(&list, &UdpMachineList::toUiNode, this,
            [this](const QString &text) { onRecord(text); });
        QObject::connect(&list, &UdpMachineList::toUiInform, this,
            [this](const QString &code, const QString &data) {
                informs.append({ code, data });
            });
        list.selectedOne().m_comm.setClock(&clock);
        list.selectedOne().m_comm.mixerProtocol.setClock(&clock);
    }

    // Records of one address (all addresses when empty), in order.
    QList<QJsonObject> recordsOf(const QString &address) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject &r : records) {
            if (address.isEmpty() || r.value(QLatin1String("m_ipaddr")).toString() == address)
                out.append(r);
        }
        return out;
    }
    // The notice codes of the ulv_message records of one address.
    QStringList messagesOf(const QString &address) const
    {
        QStringList out;
        for (const QJsonObject &r : recordsOf(address)) {
            if (r.value(QLatin1String("action")).toString() == QLatin1String("ulv_message"))
                out.append(r.value(QLatin1String("message")).toString());
        }
        return out;
    }
    bool hasMessage(const QString &address, const QString &code) const
    {
        return messagesOf(address).contains(code);
    }

    // Moves the sessions' time on in demo ticks, letting real sockets deliver
    // between ticks, until done() holds or the simulated time runs out.
    template<typename Done>
    bool run(Done done, qint64 simulatedMs = 60000)
    {
        for (qint64 t = 0; t < simulatedMs; t += 100) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (done())
                return true;
            clock.advance(100);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    ManualClock &clock;
    // The saved automatic-login password, read at every test login queued,
    // as the browser reads it; the constructor's password unless replaced.
    std::function<QString()> savedPassword;
    bool queueTestLogins = true;
    QList<QJsonObject> records;
    QList<QPair<QString, QString>> informs;
    // Addresses in the order their test logins started.
    QStringList testLoginOrder;
    // The most test logins seen running at one time.
    int mostRunning = 0;

private:
    void onRecord(const QString &text)
    {
        const QJsonObject r = QJsonDocument::fromJson(text.toUtf8()).object();
        records.append(r);
        const QString action = r.value(QLatin1String("action")).toString();
        const QString address = r.value(QLatin1String("m_ipaddr")).toString();
        noteRunning();
        if (action == QLatin1String("ulv_add")) {
            if (UdpMachineNode *node = m_list.getNodeFromIP(address)) {
                node->m_comm.setClock(&clock);
                node->m_comm.mixerProtocol.setClock(&clock);
            }
            rows.append(address);
            if (queueTestLogins)
                m_list.testLoginDevice(address, savedPassword());
        } else if (action == QLatin1String("ulv_remove")) {
            rows.removeOne(address);
        } else if (action == QLatin1String("ulv_message")
            && r.value(QLatin1String("message")).toString()
                == QLatin1String("KZNOTICE_CB_RELOGIN")) {
            for (const QString &row : QStringList(rows))
                m_list.testLoginDevice(row, savedPassword());
        }
        noteRunning();
    }

    void noteRunning()
    {
        int running = 0;
        for (UdpMachineNode *node : m_list.nodes()) {
            if (node->m_device_phase == 2) {
                // One whose connect never completes may show up only once it
                // has been marked unusable; it no longer holds up the queue.
                if (!node->m_f_zombie)
                    ++running;
                if (!m_running.contains(node)) {
                    m_running.append(node);
                    testLoginOrder.append(node->m_ipaddr);
                }
            } else {
                m_running.removeOne(node);
            }
        }
        mostRunning = qMax(mostRunning, running);
    }

    UdpMachineList &m_list;
    QStringList rows;
    QList<UdpMachineNode *> m_running;
};
