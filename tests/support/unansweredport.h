#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

// A unit whose TCP port never completes a connect, as behind a firewall
// that drops the SYNs: a listening socket on a loopback address whose accept
// queue is full and is never drained, so the kernel drops every further
// SYN. Needs neither root nor a firewall rule.
class UnansweredPort : public QObject {
    Q_OBJECT
public:
    explicit UnansweredPort(
        const QString &address, quint16 port = 54726, QObject *parent = nullptr);
    ~UnansweredPort() override;

    // Listens and fills the accept queue; true once a further connect is
    // seen not to complete.
    bool listen();
    QString address() const { return m_address.toString(); }
    // "address:port" as the protocol is given it.
    QString target() const;

private:
    void closeAll();

    QHostAddress m_address;
    quint16 m_port;
    int m_listener = -1;
    int m_filler = -1;
};
