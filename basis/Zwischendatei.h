// Temporary files of a save: "<target>.<process number><ending>" beside the
// target, locked from their creation to the rename, and removed at a later
// save when a run that was ended midway left them behind.
#pragma once

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Whether `name` is a temporary file of a save of `ziel` ending in `endung`.
inline bool IstZwischendatei(std::string_view name, std::string_view ziel,
                             std::string_view endung) {
    if (name.size() <= ziel.size() + 1 + endung.size() || !name.starts_with(ziel) ||
        name[ziel.size()] != '.' || !name.ends_with(endung))
        return false;
    const std::string_view nummer =
        name.substr(ziel.size() + 1, name.size() - ziel.size() - 1 - endung.size());
    return std::all_of(nummer.begin(), nummer.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name of this process's temporary file for `pfad`.
inline std::string Zwischendateiname(const std::string& pfad, std::string_view endung) {
    return pfad + "." + std::to_string(::getpid()) + std::string(endung);
}

// Removes the temporary files of `ziel` (a name in `verzeichnis`) that saves
// of earlier runs left behind. A save holds a lock on its temporary file from
// its creation to the rename, so one that is still being written is never
// touched; neither is anything but a regular file.
inline void EntfernenReste(const std::string& verzeichnis, std::string_view ziel,
                           std::string_view endung) {
    DIR* dir = ::opendir(verzeichnis.c_str());
    if (!dir)
        return;
    const int dfd = ::dirfd(dir);
    while (const dirent* eintrag = ::readdir(dir)) {
        if (!IstZwischendatei(eintrag->d_name, ziel, endung))
            continue;
        const int fd = ::openat(dfd, eintrag->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, eintrag->d_name, 0);
        ::close(fd); // releases the lock
    }
    ::closedir(dir);
}

// Creates the temporary file and locks it; -1 with errno when that fails,
// and then nothing of it is left. A cleaner of another instance may remove
// the file between its creation and the lock: then it is made anew.
inline int AnlegenZwischendatei(const std::string& temp, mode_t rechte) {
    constexpr int art = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    for (int versuch = 0; versuch < 5; ++versuch) {
        const int fd = ::open(temp.c_str(), art, rechte);
        if (fd < 0)
            return -1;
        struct stat offen {
        }, benannt{};
        const bool fest = ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &offen) == 0;
        const bool unterNamen = fest && ::lstat(temp.c_str(), &benannt) == 0;
        if (!fest || (!unterNamen && errno != ENOENT)) {
            // the file made just now, still under its name: removed, and
            // the first error reported (not the one of a next attempt)
            const int fehler = errno;
            ::unlink(temp.c_str());
            ::close(fd);
            errno = fehler;
            return -1;
        }
        if (unterNamen && offen.st_dev == benannt.st_dev && offen.st_ino == benannt.st_ino)
            return fd;
        ::close(fd); // removed meanwhile: whatever has the name now is not ours
    }
    errno = EBUSY;
    return -1;
}
