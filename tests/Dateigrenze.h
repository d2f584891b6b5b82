// Lets files of this process grow to a few bytes only, as on a full disk:
// a write beyond the limit fails (SIGXFSZ is ignored meanwhile). The old
// limit and signal handler come back when the object goes.
#pragma once

#include <csignal>
#include <sys/resource.h>

class TDateigrenze {
public:
    explicit TDateigrenze(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~TDateigrenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }
    TDateigrenze(const TDateigrenze&) = delete;
    TDateigrenze& operator=(const TDateigrenze&) = delete;

    // false when the limit could not be set
    bool Gesetzt() const { return ok_; }

private:
    rlimit alt_{};
    void (*signal_)(int) = SIG_DFL;
    bool ok_ = false;
};
