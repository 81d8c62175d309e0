#pragma once

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OvConfTest {

// A socket address in the abstract namespace or at a path; its length is 0 when the name
// does not fit.
struct GuardAddress
{
    sockaddr_un address{};
    socklen_t length = 0;
};

inline GuardAddress guardAddress(const QByteArray& name, bool abstract)
{
    GuardAddress at;
    at.address.sun_family = AF_UNIX;
    const size_t start = abstract ? 1 : 0;
    if (start + size_t(name.size()) >= sizeof(at.address.sun_path))
        return at;
    std::memcpy(at.address.sun_path + start, name.constData(), size_t(name.size()));
    at.length = socklen_t(offsetof(sockaddr_un, sun_path) + start + size_t(name.size()) + (abstract ? 0 : 1));
    return at;
}

// A socket bound at the address, listening or not; -1 when it can't be made.
inline int guardSocket(const GuardAddress& at, bool listening)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr*>(&at.address), at.length) == 0
        && (!listening || ::listen(socket, 1) == 0))
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

// A process of another account (uid and gid 65534) that holds a socket of the given
// name in the abstract namespace, listening or only bound, while this object lives; then
// it is killed and reaped. Only root may start one.
class ForeignHolder
{
public:
    ForeignHolder(const QByteArray& name, bool listening)
    {
        const GuardAddress at = guardAddress(name, true);
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        if (::pipe2(m_hold, O_CLOEXEC) == 0)
            m_pid = ::fork();
        if (m_pid == 0) {
            // Only system calls here: the test's other threads are not in the child.
            ::close(ready[0]);
            ::close(m_hold[1]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0
                && guardSocket(at, listening) >= 0)
                (void)!::write(ready[1], "h", 1);
            // Holds until the test closes its end of the pipe or ends.
            char byte = 0;
            (void)!::read(m_hold[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        if (m_hold[0] >= 0)
            ::close(m_hold[0]);
        char byte = 0;
        m_holding = m_pid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~ForeignHolder()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        if (m_hold[1] >= 0)
            ::close(m_hold[1]);
    }
    ForeignHolder(const ForeignHolder&) = delete;
    ForeignHolder& operator=(const ForeignHolder&) = delete;

    bool isHolding() const { return m_holding; }

private:
    int m_hold[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_holding = false;
};

} // namespace OvConfTest
