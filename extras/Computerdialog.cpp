/*
 * Builds the "Computerspieler" dialog: a grid with one exclusive button group per seat (one radio
 * button per player kind), a row of pace buttons, a hint and OK/Abbrechen. In each group a
 * button's id is its index in strategie::SpielerArten or AlleTempi. Setzen and Wahl cast enum
 * values to these ids and back, so they rely on the enum order matching those arrays. The
 * constructor lays everything out and then calls Setzen with the default choice, so every group
 * has a checked button before Wahl is read.
 */
#include "Computerdialog.h"

#include "Stil.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The order must follow TTempo's values: index k becomes the button id, and Wahl casts that id
// back to TTempo.
constexpr std::array<TTempo, 3> AlleTempi = {TTempo::Langsam, TTempo::Normal, TTempo::Schnell};

// A centred caption label; the blass variant (smaller, grey, top-aligned) is used for the figures
// under each kind, so that figures of different line counts (Sieger's has three lines) start
// level.
QLabel* Beschriftung(const QString& text, QWidget* eltern, bool blass = false) {
    auto* l = new QLabel(text, eltern);
    // Plain text, so that a name or figure is never read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    if (blass) {
        // the figures: their first lines side by side beneath the captions
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFont(Arial(11));
        QPalette farben = l->palette();
        farben.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
        l->setPalette(farben);
    }
    return l;
}

} // namespace

TComputerdialog::TComputerdialog(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Computerspieler"));
    setWindowTitle(QStringLiteral("Computerspieler"));
    setFont(Arial(13));
    SetzenKnopfflaeche(*this);

    QGridLayout* raster = AufbauenSitze();
    QHBoxLayout* tempo = AufbauenTempo();

    auto* hinweis = new QLabel(
        QStringLiteral("Computer mittel und stark spielen nach einer Strategietabelle (230 MB), "
                       "die beim ersten Mal berechnet wird (etwa eine halbe bis eine Minute). "
                       "Computer Sieger braucht dazu die Tabelle der Siegchancen (1,8 GB), die "
                       "beim ersten Mal im Hintergrund berechnet wird (einige Minuten, wenn gut "
                       "3 GB Arbeitsspeicher frei sind); bis sie da ist, spielt er wie Computer "
                       "stark."),
        this);
    hinweis->setWordWrap(true);

    OKKnopf = new QPushButton(QStringLiteral("OK"), this);
    OKKnopf->setDefault(true);
    AbbrechenKnopf = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(OKKnopf, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenKnopf, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKKnopf);
    knoepfe->addWidget(AbbrechenKnopf);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(raster);
    spalte->addSpacing(8);
    spalte->addLayout(tempo);
    spalte->addSpacing(4);
    spalte->addWidget(hinweis);
    spalte->addSpacing(8);
    spalte->addLayout(knoepfe);
    // The dialog takes the layout's size and cannot be resized by the user.
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    // Checks Mensch for every seat and Normal for the pace, so each group has one checked button
    // and Wahl never reads an id of -1.
    Setzen(TComputerwahl{});
}

// The seats as rows, the kinds as columns.
QGridLayout* TComputerdialog::AufbauenSitze() {
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(14);
    raster->setVerticalSpacing(6);
    // the levels as columns, each with its mean total beneath its name
    for (std::size_t k = 0; k < strategie::SpielerArten.size(); ++k) {
        // Column 0 holds the seat labels, so kind k sits in column k + 1.
        const int spalte = static_cast<int>(k) + 1;
        raster->addWidget(Beschriftung(SitzName(strategie::SpielerArten[k].Art), this), 0, spalte);
        raster->addWidget(Beschriftung(SitzMittel(strategie::SpielerArten[k].Art), this, true), 1,
                          spalte);
    }
    // Rows 0 and 1 hold the captions and figures, so seat n goes in row n + 1.
    for (int n = 1; n <= SpielerZahl; ++n) {
        raster->addWidget(new QLabel(QStringLiteral("Spieler %1").arg(n), this), n + 1, 0);
        // A QButtonGroup is exclusive by default, so each seat holds exactly one kind.
        sitze_[n] = new QButtonGroup(this);
        for (std::size_t k = 0; k < strategie::SpielerArten.size(); ++k) {
            auto* knopf = new QRadioButton(this);
            knopf->setObjectName(QStringLiteral("Sitz%1_%2").arg(n).arg(k));
            knopf->setAccessibleName(QStringLiteral("Spieler %1: %2")
                                         .arg(n)
                                         .arg(SitzName(strategie::SpielerArten[k].Art)));
            // The id is the kind's index in SpielerArten; Setzen and Wahl convert between it and
            // TSpielerArt by a plain cast.
            sitze_[n]->addButton(knopf, static_cast<int>(k));
            raster->addWidget(knopf, n + 1, static_cast<int>(k) + 1, Qt::AlignCenter);
        }
    }
    return raster;
}

QHBoxLayout* TComputerdialog::AufbauenTempo() {
    auto* tempo = new QHBoxLayout;
    tempo->addWidget(new QLabel(QStringLiteral("Tempo:"), this));
    tempo_ = new QButtonGroup(this);
    for (std::size_t k = 0; k < AlleTempi.size(); ++k) {
        auto* knopf = new QRadioButton(TempoName(AlleTempi[k]), this);
        knopf->setObjectName(QStringLiteral("Tempo%1").arg(k));
        tempo_->addButton(knopf, static_cast<int>(k));
        tempo->addWidget(knopf);
    }
    tempo->addStretch();
    return tempo;
}

void TComputerdialog::Setzen(const TComputerwahl& wahl) {
    for (int n = 1; n <= SpielerZahl; ++n)
        sitze_[n]->button(static_cast<int>(wahl.Sitze[n]))->setChecked(true);
    tempo_->button(static_cast<int>(wahl.Tempo))->setChecked(true);
}

TComputerwahl TComputerdialog::Wahl() const {
    TComputerwahl wahl;
    for (int n = 1; n <= SpielerZahl; ++n)
        wahl.Sitze[n] = static_cast<strategie::TSpielerArt>(sitze_[n]->checkedId());
    wahl.Tempo = static_cast<TTempo>(tempo_->checkedId());
    return wahl;
}

QRadioButton* TComputerdialog::SitzKnopf(int n, strategie::TSpielerArt sitz) const {
    // The cast holds because only QRadioButtons are added to these groups.
    return static_cast<QRadioButton*>(sitze_[n]->button(static_cast<int>(sitz)));
}

QRadioButton* TComputerdialog::TempoKnopf(TTempo tempo) const {
    return static_cast<QRadioButton*>(tempo_->button(static_cast<int>(tempo)));
}
