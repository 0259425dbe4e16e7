// Preloaded into a program (LD_PRELOAD) by the tests of a disk that fails while a recording
// runs, and works again. While the file RLC_FAILING_DISK_WHILE names exists, the calls
// RLC_FAILING_DISK_CALLS names ("write": write, pwrite, pwrite64 and writev; "sync": fsync
// and fdatasync) on every file whose path begins with RLC_FAILING_DISK_UNDER fail with the
// error number RLC_FAILING_DISK_ERRNO, as a full disk (ENOSPC) or read-only media (EROFS)
// fail them; every other call goes on to the system as it came.
#include <dlfcn.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The file behind the descriptor, by the link the system keeps for it.
std::string pathOf(int descriptor)
{
    std::array<char, PATH_MAX> path{};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), std::size_t(length)) : std::string();
}

// Whether this call on this descriptor is to fail now; errno is then set to the error, and
// otherwise left as the caller had it.
bool fails(const char* call, int descriptor)
{
    const int callersError = errno;
    const char* under = setting("RLC_FAILING_DISK_UNDER");
    const char* whileExists = setting("RLC_FAILING_DISK_WHILE");
    const bool failing = std::strcmp(setting("RLC_FAILING_DISK_CALLS"), call) == 0 && *under && *whileExists
        && ::access(whileExists, F_OK) == 0 && pathOf(descriptor).rfind(under, 0) == 0;
    errno = failing ? std::atoi(setting("RLC_FAILING_DISK_ERRNO")) : callersError;
    return failing;
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count)
{
    static const auto system = next<ssize_t (*)(int, const void*, size_t)>("write");
    return fails("write", descriptor) ? -1 : system(descriptor, bytes, count);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset)
{
    static const auto system = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return fails("write", descriptor) ? -1 : system(descriptor, bytes, count, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    static const auto system = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return fails("write", descriptor) ? -1 : system(descriptor, bytes, count, offset);
}

ssize_t writev(int descriptor, const iovec* vectors, int count)
{
    static const auto system = next<ssize_t (*)(int, const iovec*, int)>("writev");
    return fails("write", descriptor) ? -1 : system(descriptor, vectors, count);
}

int fsync(int descriptor)
{
    static const auto system = next<int (*)(int)>("fsync");
    return fails("sync", descriptor) ? -1 : system(descriptor);
}

int fdatasync(int descriptor)
{
    static const auto system = next<int (*)(int)>("fdatasync");
    return fails("sync", descriptor) ? -1 : system(descriptor);
}

} // extern "C"
