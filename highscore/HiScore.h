// The list of the 25 best results, its file "Hi_Score.dat", its orders,
// the places and the entry of a new result. No window code lives here.
#pragma once

#include "Feld.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr int HighscorePlaetze = 25;
inline constexpr int HighscoreNamenKapazitaet = 20;
inline constexpr int HighscoreDatumKapazitaet = 10;
inline constexpr const char* HighscoreDatei = "Hi_Score.dat";

struct THighscoreEintrag {
    std::int32_t Punkte = 0;
    std::int32_t Platz = 0;
    std::string Name;  // Windows-1252, at most 20 bytes
    std::string Datum; // at most 10 bytes
    friend bool operator==(const THighscoreEintrag&, const THighscoreEintrag&) = default;
};

// The type of the whole list, for copies of it.
using THighscoreTabelle = Feld<THighscoreEintrag, HighscorePlaetze>;

extern Feld<THighscoreEintrag, HighscorePlaetze> Highscoreliste;
extern std::int32_t TagesMaximum;
extern std::int32_t GesamtMaximum;

// An input/output failure after the file was opened.
class EAusgabeFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// LadenHighscore reads "Hi_Score.dat" from the current directory; a file
// that is missing, cannot be opened or is no regular file gives 25 empty
// entries. A read failure after opening throws EAusgabeFehler.
void LadenHighscore();
// Writes the 25 lines into a temporary file beside "Hi_Score.dat", flushes it
// to the disk and renames it over the old file, so the file always holds the
// old list or the new one, whole. Temporary files that ended saves left
// behind are removed first. A file that cannot be created is passed over
// silently; when an existing list cannot be replaced (no temporary file can
// be made beside it, or a write fails), it stays byte for byte as it was and
// EAusgabeFehler is thrown with a German message naming the file and the
// reason.
void SpeichernHighscore();
void BerechnenMaxima();

// The loader on bytes already in memory, read exactly as from the file.
void LesenHighscore(std::string_view Inhalt);
// The bytes SpeichernHighscore writes for the table as it stands.
std::string ErstellenHighscoreText();

void SortierenPunkte(std::int32_t L, std::int32_t R);
void SortierenName(std::int32_t L, std::int32_t R);
void SortierenDatum(std::int32_t L, std::int32_t R);
bool VergleichenPunkte(std::int32_t Punkte1, std::int32_t Punkte2);
bool VergleichenName(const std::string& Name1, const std::string& Name2, std::int32_t Punkte1,
                     std::int32_t Punkte2);
bool VergleichenDatum(const std::string& Datum1, const std::string& Datum2, std::int32_t Punkte1,
                      std::int32_t Punkte2);
void ZerlegenDatum(const std::string& Datum, std::int32_t& Tag, std::int32_t& Monat,
                   std::int32_t& Jahr);
void BerechnenPlaetze();
// Offers a final score. A name is stored cut to 20 bytes; so that it reads
// back from the file as stored, the second ';' of every ";;" in it becomes
// ',' and a CR or Ctrl-Z (which would end the line or the file) becomes '?'.
// Other names are stored unchanged.
void EintragenHighscore(std::int32_t Punkte, const std::string& Name, bool& Eingetragen);

// Today's date as stored with a new entry ("14.12.26"); tests may replace
// the clock with their own function (an empty function restores it).
std::string HeutigesDatum();
void SetzenDatumsquelle(std::function<std::string()> quelle);
