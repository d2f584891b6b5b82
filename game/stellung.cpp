/*
 * Rebuilds every seat's column from the global score pad: its active flag and name, plus the
 * booked bits, points and upper sum gathered from each bookable slot that is filled.
 */
#include "stellung.h"

Feld<TSpielerStellung, SpielerZahl> AlleSpieler() {
    Feld<TSpielerStellung, SpielerZahl> alle;
    for (int p = 1; p <= SpielerZahl; ++p) {
        TSpielerStellung& s = alle[p];
        s.Aktiv = SpielerAktiv[p];
        s.Name = SpielerNamen[p];
        const TSpalte& spalte = Spielblock[p];
        for (int slot = 1; slot <= SlotZahl; ++slot) {
            if (!IstBuchbar(slot) || !spalte[slot].Belegt)
                continue;
            s.Gebucht |= std::uint32_t{1} << slot;
            s.Punkte += spalte[slot].Wert;
            if (IstOben(slot))
                s.ObenSumme += spalte[slot].Wert;
        }
        // Copied as the pad shows it, not derived from Punkte.
        s.Gesamt = spalte[Slot::Gesamt].Wert;
    }
    return alle;
}
