// A failing disk for the tests of what a failed save leaves behind: while a
// TStoerung lives, every call of one system function (fstat, flock, lstat or
// fsync) fails with the given error number. Stoerung.cpp, linked into the test
// program, puts itself in front of the C library's functions for that.
#pragma once

enum class TAufruf { Fstat, Flock, Lstat, Fsync };

void Stoeren(TAufruf aufruf, int fehler);
void Beheben();

class TStoerung {
public:
    TStoerung(TAufruf aufruf, int fehler) { Stoeren(aufruf, fehler); }
    ~TStoerung() { Beheben(); }
    TStoerung(const TStoerung&) = delete;
    TStoerung& operator=(const TStoerung&) = delete;
};

// The function's name, for messages.
inline const char* Name(TAufruf aufruf) {
    switch (aufruf) {
    case TAufruf::Fstat:
        return "fstat";
    case TAufruf::Flock:
        return "flock";
    case TAufruf::Lstat:
        return "lstat";
    case TAufruf::Fsync:
        return "fsync";
    }
    return "";
}
