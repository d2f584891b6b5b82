// Reading the lines of "Hi_Score.dat" into a list. The reader is fed the
// file's bytes in pieces of any size and keeps only a few bytes of each
// line, so lines of any length cost time in proportion to their length and
// no memory beyond that.
//
// A line ends at a CR (a LF right behind it belongs to the line end); a bare
// LF stays inside the line; a Ctrl-Z (byte 26) ends the line in front of it
// and the whole text. A line is taken when it holds a ";;" and the piece in
// front of the first one, trimmed, is a decimal number in the signed 32-bit
// range (an optional sign and one or more digits; hexadecimal forms are not
// accepted). Behind the first ";;" the next ";;" divides the name from the
// date; the date runs to the end of the line. Both are trimmed of blanks,
// then cut to 20 and 10 bytes. Without that second ";;", or when it follows
// the first one directly, name and date stay empty. Lines that are not
// taken use no position; after the 25th taken line nothing more is read.
#pragma once

#include "HiScore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class THighscoreLeser {
public:
    // Taken lines go to positions 1, 2, 3 ... of `liste`; their `Platz`
    // fields are not touched.
    explicit THighscoreLeser(THighscoreTabelle& liste) : liste_(liste) {}

    // The next bytes of the file. False once the reader wants no more
    // (25 lines taken, or a Ctrl-Z was met).
    bool Zufuehren(std::string_view bytes);

    // The end of the file: treats a last line without line end and makes
    // every position behind the last taken one an empty entry.
    void Beenden();

    int Genommen() const { return genommen_; }

private:
    // A piece of text, trimmed of blanks at both ends and cut to a capacity,
    // gathered byte by byte: only the first `kapazitaet` bytes behind the
    // leading blanks are kept, and how many of them the trimmed text uses.
    class TStueck {
    public:
        explicit TStueck(std::size_t kapazitaet) : kapazitaet_(kapazitaet) {}
        void Hinzu(char c);
        std::string Text() const { return anfang_.substr(0, genutzt_); }
        bool Leer() const { return roh_ == 0; } // no byte at all, not even a blank
        void Leeren();

    private:
        std::size_t kapazitaet_;
        std::string anfang_;
        std::size_t genutzt_ = 0;
        std::size_t roh_ = 0;
        bool begonnen_ = false;
    };

    enum class Abschnitt { Punkte, Name, Datum, Ueberlesen };
    enum class Zahl { Vor, Vorzeichen, Ziffern, Nach, Fehler };

    void Byte(char c);
    void PunkteByte(char c);
    void Trenner();
    void Zeilenende();

    THighscoreTabelle& liste_;
    int genommen_ = 0;
    bool fertig_ = false;
    bool nachCR_ = false;

    // The line being read.
    Abschnitt abschnitt_ = Abschnitt::Punkte;
    bool semikolon_ = false; // a ';' held back: it may begin a ";;"
    bool zeileGenommen_ = false;
    Zahl zahl_ = Zahl::Vor;
    bool negativ_ = false;
    std::uint64_t betrag_ = 0; // held at 2^31 + 1 at most
    std::int32_t punkte_ = 0;
    TStueck name_{HighscoreNamenKapazitaet};
    TStueck datum_{HighscoreDatumKapazitaet};
};
