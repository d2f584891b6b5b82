// Work spread over threads: the indexes 0..n-1 in portions of consecutive
// ones, each thread taking the next portion until none is left.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace strategie {

// The number of threads to use for `faeden` (0 or less: one per core).
inline int Faeden(int faeden) {
    if (faeden > 0)
        return faeden;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Calls arbeit(eigenes, anfang, ende) for ranges of at most `portion`
// indexes that together cover [0, n), on up to Faeden(faeden) threads, the
// calling thread among them; each thread first makes its own state with
// eigenes = anlegen(). After each of its portions the calling thread calls
// zwischendurch() (e.g. to report progress). A thread the system refuses
// leaves its share to the others. Returns when every portion is done and
// every thread has ended.
//
// Once *abbrechen is set no thread starts another portion: Parallel returns
// as soon as the running ones are done, and the caller finds out from the
// flag that some were left out. An exception in any thread (in anlegen,
// arbeit or zwischendurch) stops the others the same way and is thrown on
// from here once they have ended.
template <class Anlegen, class Arbeit>
void Parallel(std::size_t n, std::size_t portion, int faeden, Anlegen anlegen, Arbeit arbeit,
              const std::function<void()>& zwischendurch = {},
              const std::atomic<bool>* abbrechen = nullptr) {
    std::atomic<std::size_t> naechstes{0};
    std::atomic<bool> halt{false};
    std::mutex fehlerSperre;
    std::exception_ptr fehler;
    auto weiter = [&] {
        return !halt.load(std::memory_order_relaxed) &&
               !(abbrechen && abbrechen->load(std::memory_order_relaxed));
    };
    auto faden = [&](bool aufrufer) {
        try {
            auto eigenes = anlegen();
            while (weiter()) {
                const std::size_t anfang = naechstes.fetch_add(portion);
                if (anfang >= n)
                    break;
                arbeit(eigenes, anfang, std::min(anfang + portion, n));
                if (aufrufer && zwischendurch)
                    zwischendurch();
            }
        } catch (...) {
            const std::lock_guard<std::mutex> sperre(fehlerSperre);
            if (!fehler)
                fehler = std::current_exception();
            halt = true;
        }
    };
    const std::size_t zahl =
        std::min(static_cast<std::size_t>(Faeden(faeden)), (n + portion - 1) / portion);
    std::vector<std::thread> helfer;
    helfer.reserve(zahl); // before any thread runs: adding one later cannot fail
    for (std::size_t i = 1; i < zahl; ++i) {
        try {
            helfer.emplace_back(faden, false);
        } catch (const std::system_error&) {
            break; // no more threads to be had: the others do the work
        }
    }
    faden(true);
    for (std::thread& t : helfer)
        t.join();
    if (fehler)
        std::rethrow_exception(fehler);
}

} // namespace strategie
