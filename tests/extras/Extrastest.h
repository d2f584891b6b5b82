// What the tests of the extras share: the XDG folders inside the test's
// temporary directory, an endgame whose small table computes in a moment,
// a recorder of the game's decisions, and a helper for modal windows.
#pragma once

#include "Extras.h"
#include "Formulare.h"
#include "Tabelle.h"
#include "Wuerfelmengen.h"
#include "ablauf.h"
#include "spiel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <vector>

// The config and cache folders inside the test's own directory (before
// anything asks for them).
inline QString ConfigOrdner() {
    return QDir::currentPath() + QStringLiteral("/config");
}
inline QString CacheOrdner() {
    return QDir::currentPath() + QStringLiteral("/cache");
}
inline void UmgebungImTmp() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigOrdner()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(CacheOrdner()));
}
inline bool LeerOderFehlt(const QString& ordner) {
    const QDir d(ordner);
    return !d.exists() ||
           d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

inline QStringList Fehler; // what MeldenFehler was asked to show
inline void FehlerMerken(const QString& text) {
    Fehler << text;
}

// An endgame: the engine rows still free (0..5 upper faces 1..6, 6..19 the
// lower rows); every other row is booked, the upper ones with three dice of
// their face. Its root and the score pad of a player in it.
struct TEndspiel {
    std::vector<int> frei;

    bool IstFrei(int j) const {
        for (int f : frei)
            if (f == j)
                return true;
        return false;
    }
    int ObenSumme() const {
        int summe = 0;
        for (int j = 0; j < strategie::ObenZahl; ++j)
            if (!IstFrei(j))
                summe += 3 * (j + 1);
        return summe;
    }
    strategie::TWurzel Wurzel() const {
        strategie::TWurzel w;
        for (int j = 0; j < strategie::ZeilenZahl; ++j) {
            if (IstFrei(j))
                continue;
            if (j < strategie::ObenZahl)
                w.Zustand.Oben |= static_cast<std::uint8_t>(1u << j);
            else
                w.Zustand.Unten |= static_cast<std::uint16_t>(1u << (j - strategie::ObenZahl));
        }
        w.Zustand.Summe = static_cast<std::uint8_t>(std::min(ObenSumme(), strategie::ObenGrenze));
        w.Punkte = ObenSumme();
        return w;
    }
    // Player p's pad as the endgame has it; the game goes on at the round
    // that leaves one turn for every free row.
    void Setzen(int p) const {
        for (int j = 0; j < strategie::ZeilenZahl; ++j) {
            TBlockFeld& feld = Spielblock[p][strategie::SlotVonZeile(j)];
            feld.Belegt = !IstFrei(j);
            feld.Wert = feld.Belegt && j < strategie::ObenZahl ? 3 * (j + 1) : 0;
        }
        BerechnenSummen(p);
        DurchgangZahl = 21 - static_cast<int>(frei.size());
    }
};

// Every decision of the games, in order, as the extras' game model reports
// them.
struct TProtokoll {
    struct TEintrag {
        enum { Beginn, WurfVor, WurfNach, Buchung, Ende, Ruecknahme } Art;
        TStellung Stellung;
        int Slot = 0, Punkte = 0;
    };
    std::vector<TEintrag> eintraege;

    TProtokoll() {
        verbindung_ = QObject::connect(&Extras()->Modell(), &TSpielmodell::Geaendert,
                                       [this](const TSpielmeldung& m) { Merken(m); });
    }
    ~TProtokoll() { QObject::disconnect(verbindung_); }
    TProtokoll(const TProtokoll&) = delete;
    TProtokoll& operator=(const TProtokoll&) = delete;

private:
    void Merken(const TSpielmeldung& m) {
        using TArt = TSpielschritt::TArt;
        for (const TSpielschritt& s : m.Schritte) {
            const auto art = s.Art == TArt::Begonnen      ? TEintrag::Beginn
                             : s.Art == TArt::WurfBeginnt ? TEintrag::WurfVor
                             : s.Art == TArt::WurfGemacht ? TEintrag::WurfNach
                             : s.Art == TArt::Gebucht     ? TEintrag::Buchung
                             : s.Art == TArt::Beendet     ? TEintrag::Ende
                                                          : TEintrag::Ruecknahme;
            eintraege.push_back({art, s.Stellung, s.Slot, s.Punkte});
        }
    }
    QMetaObject::Connection verbindung_;
};

// Runs `aktion` on the modal window once one is open.
class TBeiModal : public QObject {
public:
    explicit TBeiModal(std::function<void(QDialog*)> aktion) : aktion_(std::move(aktion)) {
        connect(&takt_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            takt_.stop();
            aktion_(d);
        });
        takt_.start(10);
    }

private:
    std::function<void(QDialog*)> aktion_;
    QTimer takt_;
};

// The position of the game compared field by field, for messages.
inline QByteArray Beschreibung(const TStellung& s) {
    QByteArray t = QByteArray("Partie ") + QByteArray::number(qulonglong(s.Partie)) + " Spieler " +
                   QByteArray::number(s.Spieler) + " Wurf " + QByteArray::number(s.Wurf) +
                   " Zeile " + QByteArray::number(s.Zeile) + " Markiert ";
    for (bool m : s.Markiert)
        t += m ? '1' : '0';
    return t;
}
