#include "Start.h"

#include "Extras.h"
#include "Formulare.h"
#include "Unit2.h"

void ErzeugenProgramm(const TOptionen& optionen) {
    ErzeugenFormulare();
    if (optionen.Extras)
        StartenExtras(*Knobix);
}
