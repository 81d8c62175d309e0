// Preloaded into the configurator on the operator's road (LD_PRELOAD) to make a meter
// volume fail from outside the process, the way a real card fails.
//
// The file named by METER_FAULT_CONTROL arms it with one line:
//
//     full AFTER VOLUME            the volume is full: once AFTER entries were created
//                                  under VOLUME, every further creation, write and link
//                                  there fails with ENOSPC
//     vanish AFTER VOLUME PULLED   the card is pulled: once AFTER entries were created
//                                  under VOLUME, VOLUME moves to PULLED, the call fails
//                                  with ENOENT and writes to files still open there
//                                  fail with EIO
//
// Without the file (or with another line in it) nothing fails and the count starts
// again. Creations are files opened with O_CREAT or O_TMPFILE and folders made; a
// file copy on Linux makes an unnamed file in the target folder, fills it with
// ioctl(FICLONE), sendfile, copy_file_range or write, and links it in with linkat.

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum class Fault { None, Full, Vanish };

struct State
{
    std::mutex mutex;
    std::string armedLine;
    Fault fault = Fault::None;
    long after = 0;
    std::string volume;
    std::string pulled;
    long created = 0;
    // Set once the fault has struck; read without the lock on every write.
    std::atomic<bool> struck{false};
};

State& state()
{
    static State s;
    return s;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);

int realOpen(const char* path, int flags)
{
    static const auto function = next<OpenFunction>("open");
    return function(path, flags);
}

bool isUnder(const std::string& path, const std::string& folder)
{
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0
        && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The absolute path a call names, relative ones taken from the folder or the working
// directory they are relative to.
std::string absolutePath(int folder, const char* path)
{
    if (!path)
        return std::string();
    if (path[0] == '/')
        return path;
    char base[4096];
    if (folder == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return std::string();
        return std::string(base) + '/' + path;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    const ssize_t length = readlink(link, base, sizeof base - 1);
    if (length <= 0)
        return std::string();
    return std::string(base, size_t(length)) + '/' + path;
}

std::string pathOfDescriptor(int descriptor)
{
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

// Reads the control file and starts counting again when its line changed.
void rearm(State& s)
{
    const char* control = getenv("METER_FAULT_CONTROL");
    std::string line;
    if (control) {
        const int file = realOpen(control, O_RDONLY | O_CLOEXEC);
        if (file >= 0) {
            char buffer[8192];
            const ssize_t length = read(file, buffer, sizeof buffer - 1);
            close(file);
            if (length > 0)
                line.assign(buffer, size_t(length));
        }
    }
    if (line == s.armedLine)
        return;
    s.armedLine = line;
    s.fault = Fault::None;
    s.created = 0;
    s.struck = false;
    char kind[16] = {};
    char volume[4096] = {};
    char pulled[4096] = {};
    long after = 0;
    const int fields = std::sscanf(line.c_str(), "%15s %ld %4095s %4095s", kind, &after, volume, pulled);
    if (fields >= 3 && std::strcmp(kind, "full") == 0)
        s.fault = Fault::Full;
    else if (fields == 4 && std::strcmp(kind, "vanish") == 0)
        s.fault = Fault::Vanish;
    s.after = after;
    s.volume = volume;
    s.pulled = pulled;
}

// Called before something is created at PATH: the error the call fails with, or 0.
int creationError(const std::string& path)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    rearm(s);
    if (s.fault == Fault::None || !isUnder(path, s.volume))
        return 0;
    if (!s.struck && ++s.created <= s.after)
        return 0;
    if (!s.struck && s.fault == Fault::Vanish) {
        static const auto realRename = next<int (*)(const char*, const char*)>("rename");
        realRename(s.volume.c_str(), s.pulled.c_str());
    }
    s.struck = true;
    return s.fault == Fault::Full ? ENOSPC : ENOENT;
}

// Called before data is written to an open file: the error the call fails with, or 0.
int writeError(int descriptor)
{
    State& s = state();
    if (!s.struck)
        return 0;
    const std::string path = pathOfDescriptor(descriptor);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.fault == Fault::Full && isUnder(path, s.volume))
        return ENOSPC;
    if (s.fault == Fault::Vanish && (isUnder(path, s.volume) || isUnder(path, s.pulled)))
        return EIO;
    return 0;
}

bool creates(int flags)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

mode_t modeArgument(int flags, va_list arguments)
{
    return creates(flags) ? mode_t(va_arg(arguments, int)) : 0;
}

int failWith(int error)
{
    errno = error;
    return -1;
}

int openAt(const char* name, int folder, const char* path, int flags, mode_t mode)
{
    if (creates(flags)) {
        if (const int error = creationError(absolutePath(folder, path)))
            return failWith(error);
    }
    static const auto function = next<OpenAtFunction>(name);
    return function(folder, path, flags, mode);
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat64", AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    return openAt("openat64", folder, path, flags, mode);
}

int creat(const char* path, mode_t mode)
{
    return openAt("openat", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int mkdir(const char* path, mode_t mode)
{
    if (const int error = creationError(absolutePath(AT_FDCWD, path)))
        return failWith(error);
    static const auto function = next<int (*)(const char*, mode_t)>("mkdir");
    return function(path, mode);
}

int mkdirat(int folder, const char* path, mode_t mode)
{
    if (const int error = creationError(absolutePath(folder, path)))
        return failWith(error);
    static const auto function = next<int (*)(int, const char*, mode_t)>("mkdirat");
    return function(folder, path, mode);
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    if (const int error = creationError(absolutePath(toFolder, to)))
        return failWith(error);
    static const auto function = next<int (*)(int, const char*, int, const char*, int)>("linkat");
    return function(fromFolder, from, toFolder, to, flags);
}

ssize_t write(int descriptor, const void* data, size_t size)
{
    if (const int error = writeError(descriptor))
        return failWith(error);
    static const auto function = next<ssize_t (*)(int, const void*, size_t)>("write");
    return function(descriptor, data, size);
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset)
{
    if (const int error = writeError(descriptor))
        return failWith(error);
    static const auto function = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return function(descriptor, data, size, offset);
}

ssize_t sendfile(int to, int from, off_t* offset, size_t size)
{
    if (const int error = writeError(to))
        return failWith(error);
    static const auto function = next<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    return function(to, from, offset, size);
}

ssize_t sendfile64(int to, int from, off64_t* offset, size_t size)
{
    if (const int error = writeError(to))
        return failWith(error);
    static const auto function = next<ssize_t (*)(int, int, off64_t*, size_t)>("sendfile64");
    return function(to, from, offset, size);
}

ssize_t copy_file_range(int from, off64_t* fromOffset, int to, off64_t* toOffset, size_t size, unsigned int flags)
{
    if (const int error = writeError(to))
        return failWith(error);
    static const auto function =
        next<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int)>("copy_file_range");
    return function(from, fromOffset, to, toOffset, size, flags);
}

int ioctl(int descriptor, unsigned long request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (request == FICLONE) {
        if (const int error = writeError(descriptor))
            return failWith(error);
    }
    static const auto function = next<int (*)(int, unsigned long, void*)>("ioctl");
    return function(descriptor, request, argument);
}

} // extern "C"
