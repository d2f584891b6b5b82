#include "Computerwahl.h"

#include <QSettings>

#include <array>

namespace {

// the keys in the settings file, by enum value
constexpr std::array<const char*, 4> SitzSchluessel = {"mensch", "leicht", "mittel", "stark"};
constexpr std::array<const char*, 3> TempoSchluessel = {"langsam", "normal", "schnell"};

template <class E, std::size_t N>
E AusSchluessel(const std::array<const char*, N>& schluessel, const QString& text, E vorgabe) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(schluessel[i]))
            return static_cast<E>(i);
    return vorgabe;
}

QSettings Einstellungen() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("knobix"),
                     QStringLiteral("knobix"));
}

} // namespace

QString SitzName(TSitz sitz) {
    switch (sitz) {
    case TSitz::Mensch:
        return QStringLiteral("Mensch");
    case TSitz::Leicht:
        return QStringLiteral("Computer leicht");
    case TSitz::Mittel:
        return QStringLiteral("Computer mittel");
    case TSitz::Stark:
        return QStringLiteral("Computer stark");
    }
    return {};
}

QString SitzMittel(TSitz sitz) {
    switch (sitz) {
    case TSitz::Mensch:
        return {};
    case TSitz::Leicht:
        return QStringLiteral("im Mittel 323 Punkte");
    case TSitz::Mittel:
        return QStringLiteral("im Mittel 361 Punkte");
    case TSitz::Stark:
        return QStringLiteral("im Mittel 394 Punkte");
    }
    return {};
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
    return 500;
}

TComputerwahl LadenComputerwahl() {
    QSettings s = Einstellungen();
    TComputerwahl wahl;
    s.beginGroup(QStringLiteral("Computerspieler"));
    for (int n = 1; n <= SpielerZahl; ++n)
        wahl.Sitze[n] = AusSchluessel(
            SitzSchluessel, s.value(QStringLiteral("Sitz%1").arg(n)).toString(), TSitz::Mensch);
    wahl.Tempo =
        AusSchluessel(TempoSchluessel, s.value(QStringLiteral("Tempo")).toString(), TTempo::Normal);
    return wahl;
}

void SpeichernComputerwahl(const TComputerwahl& wahl) {
    QSettings s = Einstellungen();
    s.beginGroup(QStringLiteral("Computerspieler"));
    for (int n = 1; n <= SpielerZahl; ++n)
        s.setValue(QStringLiteral("Sitz%1").arg(n),
                   QLatin1String(SitzSchluessel[static_cast<std::size_t>(wahl.Sitze[n])]));
    s.setValue(QStringLiteral("Tempo"),
               QLatin1String(TempoSchluessel[static_cast<std::size_t>(wahl.Tempo)]));
}
