#pragma once
// The clock of the table's check note put two seconds forward while an
// object lives: a file just written counts as unchanged long enough to be
// noted, without waiting for it.

#include "Tabelle.h"

#include <cstdint>
#include <ctime>

class TUhrVorgestellt {
public:
    TUhrVorgestellt() { strategie::SetzenVermerkUhr(&Spaeter); }
    ~TUhrVorgestellt() { strategie::SetzenVermerkUhr(nullptr); }
    TUhrVorgestellt(const TUhrVorgestellt&) = delete;
    TUhrVorgestellt& operator=(const TUhrVorgestellt&) = delete;

private:
    static std::int64_t Spaeter() {
        timespec jetzt{};
        clock_gettime(CLOCK_REALTIME, &jetzt);
        return (static_cast<std::int64_t>(jetzt.tv_sec) + 2) * 1'000'000'000 + jetzt.tv_nsec;
    }
};
