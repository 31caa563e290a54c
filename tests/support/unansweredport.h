#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

// A unit whose TCP port never completes a connection, as one behind a filter
// that drops its SYNs looks from here: a listening socket that never accepts,
// whose accept queue is already full, so the kernel silently drops every
// further SYN and a client's connect stays pending until the client gives up.
// Needs no privileges and no firewall rule.
class UnansweredPort : public QObject {
    Q_OBJECT
public:
    explicit UnansweredPort(
        const QString &address, quint16 port = 54726, QObject *parent = nullptr);
    ~UnansweredPort() override;

    // Listens and fills the accept queue; false when the port cannot be
    // bound or the queue could not be filled.
    bool listen();
    QString address() const { return m_address.toString(); }
    // "address:port" as the protocol is given it.
    QString target() const;

private:
    void closeAll();

    QHostAddress m_address;
    quint16 m_port;
    int m_listener = -1;
    QList<int> m_fillers;
};
