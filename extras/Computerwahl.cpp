/*
 * Turns player kinds and paces into their display texts and step times, and loads and stores the
 * dialog's choice with QSettings. The choice is kept in the group "Computerspieler", under the
 * keys Sitz1 to SitzN and Tempo. Each value is stored as a text key rather than a number, and a
 * missing or unknown key falls back to Mensch or Normal.
 */
#include "Computerwahl.h"

#include <QSettings>

#include <array>

namespace {

// the keys of the pace in the settings file, by enum value (a seat is kept
// under the key of its kind, strategie::ArtSchluessel)
constexpr std::array<const char*, 3> TempoSchluessel = {"langsam", "normal", "schnell"};

// A linear search where the index of the matching key becomes the enum value: "schnell" matches
// index 2 and gives TTempo::Schnell. Text that matches no key gives vorgabe.
template <class E, std::size_t N>
E AusSchluessel(const std::array<const char*, N>& schluessel, const QString& text, E vorgabe) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(schluessel[i]))
            return static_cast<E>(i);
    return vorgabe;
}

// Each call opens the user's native settings store for organisation and application "knobix".
QSettings Einstellungen() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("knobix"),
                     QStringLiteral("knobix"));
}

} // namespace

QString SitzName(strategie::TSpielerArt art) {
    return QString::fromUtf8(strategie::Angaben(art).Wahlname);
}

QString SitzFeldname(strategie::TSpielerArt art) {
    return QString::fromUtf8(strategie::Angaben(art).Feldname);
}

QString SitzMittel(strategie::TSpielerArt art) {
    if (!strategie::IstComputer(art))
        return {};
    const strategie::TArtAngaben& a = strategie::Angaben(art);
    // Sieger's text has three lines: its mean total, then the share of games it wins against
    // Stark.
    if (art == strategie::TSpielerArt::Sieger)
        return QStringLiteral("im Mittel %1 Punkte;\nspielt auf Sieg: gegen\n"
                              "\u201estark\u201c %2 % der Partien")
            .arg(a.Mittel)
            .arg(a.GegenStark);
    return QStringLiteral("im Mittel %1 Punkte").arg(a.Mittel);
}

QString TempoName(TTempo tempo) {
    return QLatin1String(TempoSchluessel[static_cast<std::size_t>(tempo)]);
}

int Schrittzeit(TTempo tempo) {
    switch (tempo) {
    case TTempo::Langsam:
        return 1000;
    case TTempo::Normal:
        return 500;
    case TTempo::Schnell:
        return 150;
    }
    // Reached only with a value outside the three enumerators.
    return 500;
}

TComputerwahl LadenComputerwahl() {
    QSettings s = Einstellungen();
    TComputerwahl wahl;
    s.beginGroup(QStringLiteral("Computerspieler"));
    // A seat whose key is missing or unreadable becomes Mensch.
    for (int n = 1; n <= SpielerZahl; ++n)
        wahl.Sitze[n] = strategie::ArtAusSchluessel(
                            s.value(QStringLiteral("Sitz%1").arg(n)).toString().toStdString())
                            .value_or(strategie::TSpielerArt::Mensch);
    wahl.Tempo =
        AusSchluessel(TempoSchluessel, s.value(QStringLiteral("Tempo")).toString(), TTempo::Normal);
    return wahl;
}

void SpeichernComputerwahl(const TComputerwahl& wahl) {
    QSettings s = Einstellungen();
    s.beginGroup(QStringLiteral("Computerspieler"));
    for (int n = 1; n <= SpielerZahl; ++n)
        s.setValue(QStringLiteral("Sitz%1").arg(n),
                   QLatin1String(strategie::ArtSchluessel(wahl.Sitze[n])));
    // The pace is written as its text key, which LadenComputerwahl maps back through
    // AusSchluessel.
    s.setValue(QStringLiteral("Tempo"),
               QLatin1String(TempoSchluessel[static_cast<std::size_t>(wahl.Tempo)]));
}
