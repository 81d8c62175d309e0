#include "process.h"

#include "application/debug.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <istream>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t ChunkSize = 256;
constexpr size_t ReadSize = 4096;
// Output that arrives while waiting is kept for a later readAll, up to this much.
constexpr size_t MaxPendingOutput = 16 * 1024 * 1024;
constexpr int ExitPollMs = 100;
constexpr int ExecFailedStatus = 127;

void closeDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Pipe ends must not land on 0, 1 or 2, or the child's dup2 calls would
// overwrite each other when the host runs with a standard stream closed.
bool moveAboveStandardStreams(int& fd)
{
    if (fd > 2)
        return true;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    fd = moved;
    return moved >= 0;
}

bool makePipe(int ends[2])
{
    ends[0] = ends[1] = -1;
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    if (moveAboveStandardStreams(ends[0]) && moveAboveStandardStreams(ends[1]))
        return true;
    closeDescriptor(ends[0]);
    closeDescriptor(ends[1]);
    return false;
}

// A write to a pipe whose reader is gone raises SIGPIPE, which would end the
// host. The signal is blocked in this thread for the write and a SIGPIPE it
// raised is taken back, so the failure shows only as EPIPE.
ssize_t writeWithoutSigpipe(int fd, const char* data, size_t length)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

    ssize_t written = 0;
    do {
        written = ::write(fd, data, length);
    } while (written < 0 && errno == EINTR);
    const int writeError = errno;

    // A write cut short by the reader's exit raises the signal too, with a partial count.
    sigpending(&pending);
    if (!alreadyPending && sigismember(&pending, SIGPIPE) == 1) {
        const timespec noWait {};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = writeError;
    return written;
}

ssize_t readRetrying(int fd, char* buffer, size_t length)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer, length);
    } while (got < 0 && errno == EINTR);
    return got;
}

} // namespace

Process::Process(const std::string& program, const StringList& arguments)
{
    TRACE_FUNCTION();
    start(program, arguments);
}

Process::~Process()
{
    TRACE_FUNCTION();
    if (m_pid > 0) {
        closeIn();
        wait();
    }
    closeIn();
    closeOutputs();
}

void Process::start(const std::string& program, const StringList& arguments)
{
    TRACE_FUNCTION();
    int in[2] = { -1, -1 };
    int out[2] = { -1, -1 };
    int err[2] = { -1, -1 };
    const bool piped = makePipe(in) && makePipe(out) && makePipe(err);
    if (!piped) {
        std::fprintf(stderr, "Process::start: pipe error\n");
        for (int* ends : { in, out, err }) {
            closeDescriptor(ends[0]);
            closeDescriptor(ends[1]);
        }
        return;
    }

    // Built before fork: the child of a threaded host may only make async-signal-safe calls.
    std::vector<std::string> words;
    words.push_back(program);
    for (const std::string& argument : arguments)
        words.push_back(argument);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        std::fprintf(stderr, "Process::start: fork error\n");
        for (int* ends : { in, out, err }) {
            closeDescriptor(ends[0]);
            closeDescriptor(ends[1]);
        }
        return;
    }
    if (pid == 0) {
        // dup2 clears close-on-exec on the copies; the originals close at exec.
        if (::dup2(in[0], 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0)
            ::_exit(ExecFailedStatus);
        ::execvp(argv[0], argv.data());
        ::_exit(ExecFailedStatus);
    }

    m_pid = pid;
    m_in = in[1];
    m_out = out[0];
    m_err = err[0];
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
}

void Process::closeIn()
{
    TRACE_FUNCTION();
    closeDescriptor(m_in);
}

void Process::closeOutputs()
{
    TRACE_FUNCTION();
    closeDescriptor(m_out);
    closeDescriptor(m_err);
}

std::string Process::readAll()
{
    TRACE_FUNCTION();
    std::string text;
    text.swap(m_pending);
    char buffer[ReadSize];
    // Standard error is read alongside and dropped, so a child that writes
    // much of it cannot block before its output ends.
    while (m_out >= 0) {
        pollfd fds[2] = { { m_out, POLLIN, 0 }, { m_err, POLLIN, 0 } };
        const nfds_t count = m_err >= 0 ? 2 : 1;
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (count == 2 && fds[1].revents != 0) {
            if (readRetrying(m_err, buffer, sizeof(buffer)) <= 0)
                closeDescriptor(m_err);
        }
        if (fds[0].revents != 0) {
            const ssize_t got = readRetrying(m_out, buffer, sizeof(buffer));
            if (got <= 0) {
                closeDescriptor(m_out);
                break;
            }
            text.append(buffer, size_t(got));
        }
    }
    return text;
}

bool Process::readAll(std::ostream* out)
{
    TRACE_FUNCTION();
    const std::string text = readAll();
    if (out)
        out->write(text.data(), std::streamsize(text.size()));
    return out != nullptr;
}

bool Process::writeChunk(const char* data, size_t length)
{
    TRACE_FUNCTION();
    if (m_in < 0)
        return false;
    while (length > 0) {
        const ssize_t written = writeWithoutSigpipe(m_in, data, length);
        if (written <= 0)
            return false;
        data += written;
        length -= size_t(written);
    }
    return true;
}

bool Process::write(std::istream* in, int length)
{
    TRACE_FUNCTION();
    char buffer[ChunkSize];
    int left = length;
    while (in && left > 0) {
        in->read(buffer, std::streamsize(std::min<size_t>(ChunkSize, size_t(left))));
        const std::streamsize got = in->gcount();
        if (got <= 0)
            break;
        if (!writeChunk(buffer, size_t(got)))
            return false;
        left -= int(got);
    }
    return true;
}

bool Process::writeAll(const std::string& text)
{
    TRACE_FUNCTION();
    return writeChunk(text.data(), text.size());
}

// Reads what the child has already written without blocking; standard error is dropped.
bool Process::drainAvailable(std::ostream* out)
{
    TRACE_FUNCTION();
    char buffer[ChunkSize];
    for (int* fd : { &m_out, &m_err }) {
        while (*fd >= 0) {
            int waiting = 0;
            if (::ioctl(*fd, FIONREAD, &waiting) != 0) {
                std::printf("Process: can't query the child's output\n");
                return false;
            }
            if (waiting <= 0)
                break;
            const ssize_t got = readRetrying(*fd, buffer, std::min<size_t>(ChunkSize, size_t(waiting)));
            if (got <= 0)
                break;
            if (fd == &m_out && out)
                out->write(buffer, got);
        }
    }
    return true;
}

bool Process::writeAndRead(std::istream* in, std::ostream* out, int length)
{
    TRACE_FUNCTION();
    char buffer[ChunkSize];
    bool ok = true;
    int left = length;
    while (in && left > 0) {
        in->read(buffer, std::streamsize(std::min<size_t>(ChunkSize, size_t(left))));
        const std::streamsize got = in->gcount();
        if (got <= 0)
            break;
        left -= int(got);
        if (!writeChunk(buffer, size_t(got)) || !drainAvailable(out)) {
            ok = false;
            break;
        }
    }
    // What the child wrote before a failure is still delivered.
    closeIn();
    readAll(out);
    return ok;
}

bool Process::writeAndReadAll(std::istream* in, std::ostream* out)
{
    TRACE_FUNCTION();
    char buffer[ChunkSize];
    bool ok = true;
    while (in && *in) {
        in->read(buffer, std::streamsize(ChunkSize));
        const std::streamsize got = in->gcount();
        if (got <= 0)
            break;
        if (!writeChunk(buffer, size_t(got)) || !drainAvailable(out)) {
            ok = false;
            break;
        }
    }
    closeIn();
    readAll(out);
    return ok;
}

// Empties both pipes until the child has ended, keeping standard output for a
// later readAll. A grandchild may hold the pipes open (or keep writing) after
// the child ended, so the child's exit is checked on every pass.
void Process::drainUntilExit()
{
    TRACE_FUNCTION();
    char buffer[ReadSize];
    while (m_out >= 0 || m_err >= 0) {
        siginfo_t info {};
        // WNOWAIT leaves the child to be collected by wait().
        if (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return;
        pollfd fds[2] = { { m_out, POLLIN, 0 }, { m_err, POLLIN, 0 } };
        const int ready = ::poll(fds, 2, ExitPollMs);
        if (ready < 0 && errno != EINTR)
            return;
        for (int i = 0; ready > 0 && i < 2; ++i) {
            int& fd = i == 0 ? m_out : m_err;
            if (fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t got = readRetrying(fd, buffer, sizeof(buffer));
            if (got <= 0)
                closeDescriptor(fd);
            else if (i == 0 && m_pending.size() < MaxPendingOutput)
                m_pending.append(buffer, size_t(got));
        }
    }
}

int Process::wait()
{
    TRACE_FUNCTION();
    if (m_pid <= 0)
        return -1;
    closeIn();
    drainUntilExit();
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(m_pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    m_pid = 0;
    if (result < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
