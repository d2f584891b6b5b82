/*
 * A modeless dialog that shows the progress of computing the strategy table: a bar, the share done
 * and an estimate of the time left. The constructor builds the widgets and calls Beginnen, which
 * restarts the clock and shows zero. Each later Setzen passes a new share, and Stand derives the
 * text from that share and the elapsed time. Cancelling, by the button or any other reject, emits
 * Abbrechen before the dialog closes.
 */
#include "Rechendialog.h"

#include "Stil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The bar runs from 0 to 1000, so it moves in tenths of a percent.
constexpr int Schritte = 1000; // of the bar

QString Dauer(qint64 sekunden) {
    if (sekunden < 60)
        return QStringLiteral("%1 s").arg(sekunden);
    return QStringLiteral("%1 min %2 s").arg(sekunden / 60).arg(sekunden % 60);
}

} // namespace

TRechendialog::TRechendialog(QWidget* eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("Strategietabelle"));
    setWindowTitle(QStringLiteral("Strategietabelle"));
    setModal(false);
    setFont(Arial(13));
    SetzenKnopfflaeche(*this);

    Erklaerung = new QLabel(
        QStringLiteral("Die Strategietabelle f\u00fcr Computer mittel und stark wird berechnet.\n"
                       "Das geschieht nur einmal; danach wird sie gespeichert."),
        this);
    Balken = new QProgressBar(this);
    Balken->setRange(0, Schritte);
    Balken->setTextVisible(false);
    Balken->setMinimumWidth(360);
    StandText = new QLabel(this);
    AbbrechenKnopf = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(AbbrechenKnopf, &QPushButton::clicked, this, &TRechendialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(AbbrechenKnopf);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Erklaerung);
    spalte->addWidget(Balken);
    spalte->addWidget(StandText);
    spalte->addLayout(knoepfe);
    spalte->setSizeConstraint(QLayout::SetFixedSize);
    Beginnen();
}

void TRechendialog::Beginnen() {
    uhr_.start();
    Setzen(0);
}

void TRechendialog::Setzen(double anteil) {
    // Shares outside 0..1 are clamped before use.
    anteil = std::clamp(anteil, 0.0, 1.0);
    Balken->setValue(static_cast<int>(std::lround(anteil * Schritte)));
    StandText->setText(Stand(anteil, uhr_.elapsed()));
}

QString TRechendialog::Stand(double anteil, qint64 vergangenMs) {
    // The share is floored, so 0.999 shows 99 % rather than 100 %.
    const QString geschafft =
        QStringLiteral("%1 % berechnet").arg(static_cast<int>(std::floor(anteil * 100)));
    // too little done for a fair guess of the rest
    if (anteil < 0.02 || vergangenMs < 2000)
        return geschafft + QStringLiteral(", die Restzeit wird gesch\u00e4tzt \u2026");
    // The rest is extrapolated at the rate so far: 25 % after 60 000 ms gives 60 × 0.75 / 0.25 =
    // 180 s, shown as "3 min 0 s".
    const double rest = static_cast<double>(vergangenMs) * (1 - anteil) / anteil / 1000;
    return geschafft + QStringLiteral(", noch etwa ") + Dauer(static_cast<qint64>(std::ceil(rest)));
}

void TRechendialog::reject() {
    emit Abbrechen();
    QDialog::reject();
}
