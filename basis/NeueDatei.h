// The one way a file is saved: written under a temporary name beside its
// place (Zwischendatei.h), locked from its creation to the rename, flushed to
// the disk, renamed over the old file in one step, and the folder flushed so
// that the new name is on the disk too. Whatever happens, the file holds the
// old content or the new one, whole; a save that fails removes its temporary
// file, and one that was killed leaves an unlocked leftover that the next
// save (or EntfernenReste) clears away.
#pragma once

#include "Zwischendatei.h"

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TNeueDatei {
public:
    // Where a save failed; each writer tells the player in its own words.
    enum class TSchritt { Keiner, Anlegen, Schreiben, Umbenennen };

    // Clears the leftovers of earlier runs beside `ziel`, then creates and
    // locks the temporary file "<ziel>.<process number><endung>". Check
    // Offen(); on failure Fehler() holds the error number.
    TNeueDatei(std::string ziel, std::string_view endung, mode_t rechte)
        : ziel_(std::move(ziel)), temp_(Zwischendateiname(ziel_, endung)) {
        EntfernenReste(Ordner(ziel_), Dateiname(ziel_), endung);
        fd_ = AnlegenZwischendatei(temp_, rechte);
        if (fd_ < 0) {
            schritt_ = TSchritt::Anlegen;
            fehler_ = errno;
            temp_.clear(); // nothing of ours lies there
        }
    }
    TNeueDatei(const TNeueDatei&) = delete;
    TNeueDatei& operator=(const TNeueDatei&) = delete;
    ~TNeueDatei() { Verwerfen(); }

    bool Offen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    TSchritt Schritt() const { return schritt_; }
    int Fehler() const { return fehler_; }
    // "kann nicht angelegt werden", "konnte nicht geschrieben werden" or
    // "konnte nicht angelegt werden", for the failed step.
    const char* Was() const {
        switch (schritt_) {
        case TSchritt::Anlegen:
            return "kann nicht angelegt werden";
        case TSchritt::Schreiben:
            return "konnte nicht geschrieben werden";
        case TSchritt::Umbenennen:
            return "konnte nicht angelegt werden";
        case TSchritt::Keiner:
            break;
        }
        return "";
    }

    // Appends the bytes; false (the temporary file removed) on failure.
    bool Schreiben(const void* daten, std::size_t bytes) {
        if (fd_ < 0)
            return false;
        const auto* p = static_cast<const char*>(daten);
        while (bytes > 0) {
            const ssize_t n = ::write(fd_, p, bytes);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return Scheitern(TSchritt::Schreiben, n < 0 ? errno : EIO);
            p += n;
            bytes -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Schreiben(std::string_view text) { return Schreiben(text.data(), text.size()); }

    // Flushes, closes and renames the file to its place; false (the
    // temporary file removed, the old file untouched) on failure.
    bool Abschliessen() {
        if (fd_ < 0)
            return false;
        if (::fsync(fd_) != 0)
            return Scheitern(TSchritt::Schreiben, errno);
        // Renamed while still open and locked, so that another process's
        // clearing of leftovers never takes it between close and rename.
        if (::rename(temp_.c_str(), ziel_.c_str()) != 0)
            return Scheitern(TSchritt::Umbenennen, errno);
        temp_.clear();
        ::close(std::exchange(fd_, -1)); // flushed above: nothing is left to fail
        // The new name on the disk too. The file is complete either way, so
        // a folder that cannot be flushed is no error.
        const int ordner = ::open(Ordner(ziel_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (ordner >= 0) {
            ::fsync(ordner);
            ::close(ordner);
        }
        return true;
    }

    // Closes and removes the temporary file, leaving nothing behind.
    void Verwerfen() {
        if (fd_ >= 0)
            ::close(std::exchange(fd_, -1));
        if (!temp_.empty())
            ::unlink(temp_.c_str());
        temp_.clear();
    }

    // The folder a path lies in, and its name in it.
    static std::string Ordner(const std::string& pfad) {
        const std::size_t schraeg = pfad.rfind('/');
        return schraeg == std::string::npos ? "." : (schraeg == 0 ? "/" : pfad.substr(0, schraeg));
    }
    static std::string Dateiname(const std::string& pfad) {
        const std::size_t schraeg = pfad.rfind('/');
        return schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
    }

private:
    bool Scheitern(TSchritt schritt, int fehler) {
        Verwerfen();
        schritt_ = schritt;
        fehler_ = fehler;
        return false;
    }

    std::string ziel_;
    std::string temp_;
    int fd_ = -1;
    TSchritt schritt_ = TSchritt::Keiner;
    int fehler_ = 0;
};
