#include "support/unansweredport.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Completing a connect on loopback takes microseconds; a probe still
// pending after this long has had its SYN dropped.
constexpr int kProbeMs = 20;
constexpr int kFillMs = 1000;

sockaddr_in socketAddress(const QHostAddress &address, quint16 port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address.toIPv4Address());
    return a;
}

// A non-blocking connect to a; returns the socket (or -1) and whether it
// completed within timeoutMs.
int startConnect(const sockaddr_in &a, int timeoutMs, bool *completed)
{
    *completed = false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
        *completed = true;
        return fd;
    }
    if (errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    pollfd p { fd, POLLOUT, 0 };
    if (::poll(&p, 1, timeoutMs) == 1) {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
            ::close(fd);
            return -1;
        }
        *completed = true;
    }
    return fd;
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

void UnansweredPort::closeAll()
{
    if (m_filler >= 0)
        ::close(m_filler);
    if (m_listener >= 0)
        ::close(m_listener);
    m_filler = m_listener = -1;
}

bool UnansweredPort::listen()
{
    closeAll();
    if (m_address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const sockaddr_in a = socketAddress(m_address, m_port);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return false;
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // A backlog of 0 leaves room for one connection in the accept queue;
    // the filler takes it and is never accepted.
    if (::bind(m_listener, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0
        || ::listen(m_listener, 0) != 0) {
        closeAll();
        return false;
    }
    bool completed = false;
    m_filler = startConnect(a, kFillMs, &completed);
    if (m_filler < 0 || !completed) {
        closeAll();
        return false;
    }
    // The queue is full when a further connect stays pending.
    const int probe = startConnect(a, kProbeMs, &completed);
    if (probe >= 0)
        ::close(probe);
    if (probe < 0 || completed) {
        closeAll();
        return false;
    }
    return true;
}
