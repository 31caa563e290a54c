#include "support/unansweredport.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in socketAddress(const QHostAddress &address, quint16 port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address.toIPv4Address());
    return a;
}

// A non-blocking connect to the listener; -1 when it could not be started.
int startConnect(const sockaddr_in &to)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0
        && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the connect of fd has completed within timeoutMs.
bool completes(int fd, int timeoutMs)
{
    pollfd p { fd, POLLOUT, 0 };
    if (::poll(&p, 1, timeoutMs) != 1)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

} // namespace

UnansweredPort::UnansweredPort(const QString &address, quint16 port, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_port(port)
{
}

UnansweredPort::~UnansweredPort()
{
    closeAll();
}

QString UnansweredPort::target() const
{
    return m_address.toString() + QLatin1Char(':') + QString::number(m_port);
}

bool UnansweredPort::listen()
{
    closeAll();
    const sockaddr_in at = socketAddress(m_address, m_port);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // A backlog of 0 leaves room for one finished handshake at most.
    if (::bind(m_listener, reinterpret_cast<const sockaddr *>(&at), sizeof at) != 0
        || ::listen(m_listener, 0) != 0) {
        closeAll();
        return false;
    }
    // The first filler's handshake completes and its connection waits in
    // the accept queue for good; it must be there before any other SYN
    // arrives, or that SYN could still be answered. The second one covers a
    // kernel that counts the queue one further; its SYNs are dropped.
    const int first = startConnect(at);
    if (first < 0) {
        closeAll();
        return false;
    }
    m_fillers.append(first);
    if (!completes(first, 1000)) {
        closeAll();
        return false;
    }
    const int second = startConnect(at);
    if (second >= 0)
        m_fillers.append(second);
    return true;
}

void UnansweredPort::closeAll()
{
    for (const int fd : qAsConst(m_fillers))
        ::close(fd);
    m_fillers.clear();
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}
