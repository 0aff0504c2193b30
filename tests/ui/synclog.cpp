// Loaded with LD_PRELOAD into a child editor: logs each fsync (with the name
// of what was synced), rename and unlink, in order, to $KERUMINA_SYNC_LOG.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Finds the next definition of name after this library in the search order, which is the function
// a wrapper hides. A wrapper that called it by its plain name would call itself.
template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void Log(const char* what, const char* a, const char* b) {
    const char* path = std::getenv("KERUMINA_SYNC_LOG");
    if (path == nullptr) return;
    // Room for two paths of 4095 bytes: with the word rename, two spaces and the newline they make
    // 8199.
    char line[8400];
    const int n = std::snprintf(line, sizeof line, "%s %s%s%s\n", what, a, b ? " " : "", b ? b : "");
    if (n <= 0) return;
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line, static_cast<std::size_t>(n));
    ::close(fd);
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    char proc[64];
    char name[4096] = {};
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    // readlink writes no terminating zero; the zeroed buffer and the one byte held back supply it.
    const ssize_t n = ::readlink(proc, name, sizeof name - 1);
    const int result = real(fd);
    if (result == 0) Log("fsync", n > 0 ? name : "?", nullptr);
    return result;
}

extern "C" int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    // The real call comes first and only a success is logged, so the log holds what took effect.
    const int result = real(from, to);
    if (result == 0) Log("rename", from, to);
    return result;
}

extern "C" int unlink(const char* name) {
    static const auto real = Real<int (*)(const char*)>("unlink");
    const int result = real(name);
    if (result == 0) Log("unlink", name, nullptr);
    return result;
}
