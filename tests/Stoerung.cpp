/*
 * Replaces fstat, flock, lstat and fsync for the whole test program. Each wrapper asks Faellt
 * whether its TAufruf is the one chosen by Stoeren; if so it returns -1 with the stored errno,
 * otherwise it forwards to the next definition found through dlsym. Stoeren stores the error
 * number before the call, so a wrapper that sees the call already has its number. Beheben ends the
 * failure.
 */
#include "Stoerung.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> gestoert{-1}; // the TAufruf that fails, -1 for none
std::atomic<int> fehlerNummer{0};

bool Faellt(TAufruf aufruf) {
    if (gestoert.load() != static_cast<int>(aufruf))
        return false;
    // errno changes only when the call fails, as a real failure would leave it.
    errno = fehlerNummer.load();
    return true;
}

// The C library's function (or whatever stands between it and this program).
template <class F> F Echt(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

void Stoeren(TAufruf aufruf, int fehler) {
    fehlerNummer = fehler;
    gestoert = static_cast<int>(aufruf);
}

void Beheben() {
    gestoert = -1;
}

extern "C" int fstat(int fd, struct stat* info) noexcept {
    // The real function is looked up once, on the first call.
    static const auto echt = Echt<int (*)(int, struct stat*)>("fstat");
    return Faellt(TAufruf::Fstat) ? -1 : echt(fd, info);
}

extern "C" int flock(int fd, int art) noexcept {
    static const auto echt = Echt<int (*)(int, int)>("flock");
    return Faellt(TAufruf::Flock) ? -1 : echt(fd, art);
}

extern "C" int lstat(const char* pfad, struct stat* info) noexcept {
    static const auto echt = Echt<int (*)(const char*, struct stat*)>("lstat");
    return Faellt(TAufruf::Lstat) ? -1 : echt(pfad, info);
}

extern "C" int fsync(int fd) {
    static const auto echt = Echt<int (*)(int)>("fsync");
    return Faellt(TAufruf::Fsync) ? -1 : echt(fd);
}
