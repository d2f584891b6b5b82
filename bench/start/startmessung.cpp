// startmessung <seconds> <window name> <program> [args...]
// Starts the program, waits until a top-level window of that name is mapped
// on the X display, lets it run for the given seconds more, ends it and
// prints "<ms until mapped> <peak resident memory in KiB> <CPU ms until mapped>
// <page faults until mapped>". The CPU time (the program's threads that are
// still running, from the scheduler's account in /proc) depends far less on
// other load of the machine than the wall time; the page faults count every
// page the program touched for the first time (code, data, pictures), the
// main cost in a virtual machine besides the computing itself.
#include <X11/Xlib.h>

#include <dirent.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Jetzt() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

bool HatNamen(Display* anzeige, Window fenster, const char* name) {
    char* titel = nullptr;
    bool gleich = false;
    if (XFetchName(anzeige, fenster, &titel) && titel) {
        gleich = std::strcmp(titel, name) == 0;
        XFree(titel);
    }
    return gleich;
}

// CPU time in ms the program's threads have run so far; -1 if unknown.
double Rechenzeit(pid_t prozess) {
    char pfad[64];
    std::snprintf(pfad, sizeof pfad, "/proc/%d/task", static_cast<int>(prozess));
    DIR* verzeichnis = opendir(pfad);
    if (!verzeichnis)
        return -1;
    unsigned long long ns = 0;
    bool gelesen = false;
    while (const dirent* eintrag = readdir(verzeichnis)) {
        if (eintrag->d_name[0] == '.')
            continue;
        char datei[128];
        std::snprintf(datei, sizeof datei, "%s/%s/schedstat", pfad, eintrag->d_name);
        if (FILE* f = std::fopen(datei, "r")) {
            unsigned long long lauf = 0;
            if (std::fscanf(f, "%llu", &lauf) == 1) {
                ns += lauf;
                gelesen = true;
            }
            std::fclose(f);
        }
    }
    closedir(verzeichnis);
    return gelesen ? ns / 1e6 : -1;
}

// Minor and major page faults of the whole process so far; -1 if unknown.
long Seitenfehler(pid_t prozess) {
    char pfad[64];
    std::snprintf(pfad, sizeof pfad, "/proc/%d/stat", static_cast<int>(prozess));
    FILE* f = std::fopen(pfad, "r");
    if (!f)
        return -1;
    char zeile[1024] = {};
    const bool gelesen = std::fgets(zeile, sizeof zeile, f) != nullptr;
    std::fclose(f);
    // the fields after the name in parentheses: state is field 3, minflt 10, majflt 12
    const char* rest = gelesen ? std::strrchr(zeile, ')') : nullptr;
    long minflt = 0, majflt = 0;
    if (!rest ||
        std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %ld %*u %ld", &minflt, &majflt) != 2)
        return -1;
    return minflt + majflt;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: startmessung <seconds> <window name> <program> [args...]\n", stderr);
        return 2;
    }
    const double nachlauf = std::atof(argv[1]);
    const char* name = argv[2];
    Display* anzeige = XOpenDisplay(nullptr);
    if (!anzeige) {
        std::fputs("startmessung: no X display\n", stderr);
        return 2;
    }
    const Window wurzel = DefaultRootWindow(anzeige);
    XSelectInput(anzeige, wurzel, SubstructureNotifyMask);
    XSync(anzeige, False);

    const double start = Jetzt();
    const pid_t kind = fork();
    if (kind == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double gezeigt = -1;
    double rechenzeit = -1;
    long seitenfehler = -1;
    const int fd = ConnectionNumber(anzeige);
    while (gezeigt < 0) {
        while (XPending(anzeige)) {
            XEvent e;
            XNextEvent(anzeige, &e);
            if (e.type == MapNotify && gezeigt < 0 && HatNamen(anzeige, e.xmap.window, name)) {
                gezeigt = Jetzt() - start;
                rechenzeit = Rechenzeit(kind);
                seitenfehler = Seitenfehler(kind);
            }
        }
        if (gezeigt >= 0)
            break;
        int status = 0;
        if (waitpid(kind, &status, WNOHANG) == kind) {
            std::fputs("startmessung: the program ended before its window was mapped\n", stderr);
            return 1;
        }
        if (Jetzt() - start > 60000) {
            kill(kind, SIGKILL);
            std::fputs("startmessung: no window after 60 s\n", stderr);
            return 1;
        }
        fd_set lesen;
        FD_ZERO(&lesen);
        FD_SET(fd, &lesen);
        timeval warten{0, 2000};
        select(fd + 1, &lesen, nullptr, nullptr, &warten);
    }
    usleep(static_cast<useconds_t>(nachlauf * 1e6));
    kill(kind, SIGTERM);
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    std::printf("%.1f %ld %.1f %ld\n", gezeigt, verbrauch.ru_maxrss, rechenzeit, seitenfehler);
    XCloseDisplay(anzeige);
    return 0;
}
